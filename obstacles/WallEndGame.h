#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PieceWall;

// The wall behind the boss arena: ordered sections whose volumes start passable; the finishing
// blow makes some of them solid to stop the flying boss, and sets the win screen's bonus.
class WallEndGame : public engine::Component {
public:
    static constexpr int kMinSections = 5;

    // The sections in order (five or more).
    std::vector<engine::Handle<PieceWall>> List_WallEndGame;

    // By the force bar's force: 0.8 … 1 gives 600 gold and only the last section is solid;
    // 0.4 … 0.8 gives 400 and the last three; below 0.4 gives 200 and the last five.
    void Block();
    // The bonus for a force (the three bands above).
    static int BonusFor(float force);
    // How many of the last sections a force makes solid.
    static int SolidFor(float force);
};
