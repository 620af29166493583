#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "framework/BotState.h"
#include "tests/hero/HeroFixture.h"

class BotControll;
class IconControll;
class MapControll;

// The hero's small level, walkable: a flat floor (top at y = 0, x −20 … 20, z −10 … 70) baked
// into a navigation mesh, one map segment per stage with icon groups filled by the test, and
// bots made on demand at their start slots.
class BotTest : public HeroTest {
public:
    // The state the bot's machine is in (the recorded mirror lags behind a change made while
    // entering a state).
    static BotState State(const BotControll& bot);

protected:
    void SetUp() override;

    // A bot in `slot`, on the level's roster, started (one frame stepped).
    BotControll& MakeBot(int slot);
    // An icon of `form` shown in group `group` of stage 1's segment, at (x, 0, z).
    IconControll& ShowIcon(int group, TypeHuman form, float x, float z);
    // A lane of stage 1 whose bot marker stands at (x, 0, 15).
    TrapControll& StageLane(typeTrap kind, float x);

    std::vector<MapControll*> segments;
};
