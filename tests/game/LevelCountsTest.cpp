// Counts in a level that size what is created are read within a range a race can run with.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/RegisterGameComponents.h"

namespace {

// Builds one-component levels from JSON text, with racer, group and icon counts at their limits
// and past them, and checks whether the content loader accepts them. Two lambdas write the
// component settings, a table pairs each result with the refusal it should bring, and a single
// loop builds each entry and compares the outcome and the message.
struct CountCase {
    std::string component;  // the settings of one component
    const char* refusal;    // empty when the level is taken
};

TEST(LevelCountsTest, CountsOutsideTheirRangeAreRefusedNamingTheField) {
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    engine::Engine engine;
    const auto level = [](int racers) {
        return R"({"type": "LevelManager", "STT_Player": 0, "Lv_Max": 1, "position_Spawn": [[0, 0, 3]], "number_player": )" +
               std::to_string(racers) + "}";
    };
    const auto map = [](int groups, int icons) {
        std::string kinds;
        // One kind per group, cycling through 0 to 3, keeps the list as long as numberTrap: nine
        // groups give 0, 1, 2, 3, 0, 1, 2, 3, 0.
        for (int i = 0; i < groups; ++i) kinds += (i ? ", " : "") + std::to_string(i % 4);
        return R"({"type": "MapControll", "number_Icon_In_a_Row": 6, "idTrap_InMap": [)" + kinds +
               "], \"numberTrap\": " + std::to_string(groups) + ", \"Number_Icon_In_Gruond\": " + std::to_string(icons) +
               "}";
    };
    // The inputs use the constants but the messages spell the numbers out, so changing a limit
    // also means changing its rows: kMaxRacers + 1 must print as 13.
    const CountCase cases[] = {
        {level(LevelManager::kMinRacers), ""},
        {level(LevelManager::kMaxRacers), ""},
        {level(LevelManager::kMaxRacers + 1), "field 'components[0].number_player': must be 2 to 12, not 13"},
        {level(1000), "number_player': must be 2 to 12, not 1000"},
        {map(MapControll::kMaxGroups, MapControll::kMaxIcons), ""},
        {map(0, 0), ""},
        {map(MapControll::kMaxGroups + 1, 16), "field 'components[0].numberTrap': must be 0 to 8, not 9"},
        {map(2, MapControll::kMaxIcons + 1), "field 'components[0].Number_Icon_In_Gruond': must be 0 to 256, not 257"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.component);
        // A new scene for each case keeps objects from an earlier build out of the next one.
        engine::Scene scene("dormant", -1);
        engine::ContentError error;
        const bool built = engine::ContentLoader(registry).BuildScene(
            {"level.json", R"({"objects": [{"id": "level", "components": [)" + c.component + "]}]}"}, scene, error);
        EXPECT_EQ(built, std::string(c.refusal).empty()) << error.ToString();
        if (!built) {
            EXPECT_NE(error.ToString().find(c.refusal), std::string::npos) << error.ToString();
        }
    }
}

}  // namespace
