/*
 * Holds the generated sound clips to three demands: the committed files equal a fresh run of the
 * generator, every clip keeps within limits of length and level, and the main scene and the
 * generator agree on the names. Levels are measured on the generator's own sample buffers, while
 * length, rate and channel count come from the clips loaded from the content folder. The scene
 * test gathers names into one set and compares it with the generator's map both ways. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipLibrary.h"
#include "tests/support/Regeneration.h"
#include "tools/soundgen/Sounds.h"

namespace {

using nlohmann::json;

TEST(SoundgenTest, CommittedSoundsAreWhatTheGeneratorWrites) {
    for (const std::string& difference :
         testing_support::RegenerationDifferences(SOUNDGEN_BINARY, ICONRUSH_SOURCE_CONTENT, "sounds"))
        ADD_FAILURE() << difference;
}

TEST(SoundgenTest, UsageErrors) {
    EXPECT_EQ(testing_support::RunTool({SOUNDGEN_BINARY}), 2);
    // An option without its value is refused with the same exit status as a bare call.
    EXPECT_EQ(testing_support::RunTool({SOUNDGEN_BINARY, "--out"}), 2);
}

TEST(SoundgenTest, ClipsAreShortCleanAndLoad) {
    engine::ClipLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(std::string(ICONRUSH_SOURCE_CONTENT) + "/sounds", error)) << error;
    for (const auto& [name, buffer] : soundgen::Sounds::All()) {
        SCOPED_TRACE(name);
        const auto clip = library.Find(name);
        // This has to stop the test, since the clip is dereferenced on the next lines.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), soundgen::Synth::kRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.02f);
        // Searching backwards from position 0 matches only at the start of the name, so "Music/x"
        // may last up to 12 s and "x/Music/" gets the 3 s limit.
        EXPECT_LT(clip->length(), name.rfind("Music/", 0) == 0 ? 12.0f : 3.0f);
        float peak = 0.0f;
        // The peak is taken on absolute values: samples from -0.6 to 0.4 give 0.6, which passes
        // both bounds.
        for (float s : buffer) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LE(peak, 0.95f) << "clips";
        // Loops and music start and end near silence, so they join without a click.
        EXPECT_LT(std::abs(buffer.front()), 0.05f);
        EXPECT_LT(std::abs(buffer.back()), 0.05f);
    }
}

// Every channel the sound manager plays has its clip, every SoundData slot is filled, and every
// name the main scene gives is a sound the synthesiser makes.
TEST(SoundgenTest, TheMainSceneGivesEverySoundItsClip) {
    std::ifstream in(std::string(ICONRUSH_SOURCE_CONTENT) + "/scenes/main.json");
    const json scene = json::parse(in);
    const auto sounds = soundgen::Sounds::All();
    std::set<std::string> named;
    int channels = 0;
    for (const json& object : scene["objects"]) {
        if (object.value("parent", "") != "sound") continue;
        for (const json& c : object["components"]) {
            if (c["type"] != "AudioSource") continue;
            // Counted before the skip below, so bgMusic and fxSound are among the 21 channels.
            ++channels;
            const std::string name = object["name"];
            // The music and interface channels take their clip when they play.
            if (name == "bgMusic" || name == "fxSound") continue;
            ASSERT_TRUE(c.contains("clip")) << name;
            named.insert(c["clip"].get<std::string>());
        }
    }
    EXPECT_EQ(channels, 21);
    bool sawData = false;
    for (const json& object : scene["objects"])
        for (const json& c : object.value("components", json::array()))
            if (c["type"] == "SoundData") {
                // Without this flag a scene that has no SoundData at all would pass the slot
                // checks unseen.
                sawData = true;
                for (const char* slot : {"AudioClickBtn", "AudioFootStep", "AudioRevive", "AudioReward", "AudioSpinWheel",
                                         "AudioWin", "AudioLose", "AudioLobby", "AudioOverTime"}) {
                    ASSERT_TRUE(c.contains(slot)) << slot;
                    named.insert(c[slot].get<std::string>());
                }
                // The lobby and both level tracks (the level plays track 1 or 2 by its number).
                ASSERT_EQ(c["AudioBgs"].size(), 3u);
                ASSERT_GE(c["AudioImpact"].size(), 1u);
                for (const json& n : c["AudioBgs"]) named.insert(n.get<std::string>());
                for (const json& n : c["AudioImpact"]) named.insert(n.get<std::string>());
            }
    EXPECT_TRUE(sawData);
    for (const std::string& name : named) EXPECT_TRUE(sounds.count(name)) << name;
    // The other direction: a clip that no channel or slot names fails here, so a new sound must be
    // wired into the scene too.
    for (const auto& [name, buffer] : sounds) EXPECT_TRUE(named.count(name)) << name << " is made but never played";
}

}  // namespace
