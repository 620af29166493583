#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipLibrary.h"
#include "tests/support/Regeneration.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/VorbisEncoder.h"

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

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path Shipped(const std::string& name) {
    return std::filesystem::path(ICONRUSH_SOURCE_CONTENT) / "sounds" / (name + ".ogg");
}

// The synthesiser takes seconds to make everything: once for all the tests.
const std::map<std::string, soundgen::Clip>& AllSounds() {
    static const auto sounds = soundgen::Sounds::All();
    return sounds;
}

bool IsSting(const std::string& name) { return name == "Music/Win" || name == "Music/Lose"; }
bool IsLoop(const std::string& name) {
    return name.find("Loop") != std::string::npos || name.rfind("Actions/Footsteps", 0) == 0;
}

// What ships is what a player hears: each file decoded as the game decodes it, measured with
// EBU R 128 and held to its category's format, length and loudness.
TEST(SoundgenTest, EveryShippedClipHasItsCategorysFormatLengthAndLoudness) {
    using soundgen::Category;
    using soundgen::Loudness;
    for (const auto& [name, made] : AllSounds()) {
        SCOPED_TRACE(name);
        const soundgen::Clip clip = soundgen::VorbisEncoder::Decode(Read(Shipped(name)), made.category);
        const bool music = made.category == Category::Music;
        EXPECT_EQ(clip.channels.size(), music ? 2u : 1u);
        EXPECT_EQ(clip.rate, music ? 44100 : 22050);
        const float seconds = clip.seconds();
        if (music && !IsSting(name)) {
            EXPECT_GE(seconds, 60.0f);
            EXPECT_LE(seconds, 120.0f);
        } else {
            EXPECT_GT(seconds, 0.02f);
            EXPECT_LT(seconds, music ? 5.0f : 3.0f);
        }
        const Loudness::Measure m = Loudness::Of(clip);
        EXPECT_TRUE(Loudness::Meets(m, made.category)) << m.lufs << " LUFS, " << m.truePeakDb << " dBTP";
    }
}

// Loops join without a click: the music wraps its tail round to its start, the effect loops
// start and end near silence.
TEST(SoundgenTest, LoopsJoinWithoutAClick) {
    for (const auto& [name, made] : AllSounds()) {
        const bool music = made.category == soundgen::Category::Music && !IsSting(name);
        if (!music && !IsLoop(name)) continue;
        SCOPED_TRACE(name);
        for (const auto& channel : made.channels) {
            ASSERT_FALSE(channel.empty());
            if (music) EXPECT_LT(std::abs(channel.back() - channel.front()), 0.1f);
            else {
                EXPECT_LT(std::abs(channel.front()), 0.05f);
                EXPECT_LT(std::abs(channel.back()), 0.05f);
            }
        }
    }
}

TEST(SoundgenTest, RepeatedSoundsComeInVariantsAndTheFolderStaysSmall) {
    const auto& sounds = AllSounds();
    for (const std::string base : {"Actions/Footsteps", "Actions/Coin", "Actions/PunchBody", "Actions/PunchWall"}) {
        int variants = sounds.count(base) ? 1 : 0;
        while (sounds.count(base + std::to_string(variants + 1))) ++variants;
        EXPECT_GE(variants, 2) << base;
        EXPECT_LE(variants, 4) << base;
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ICONRUSH_SOURCE_CONTENT) + "/sounds"))
        if (entry.is_regular_file()) bytes += entry.file_size();
    EXPECT_LE(bytes, 2u * 1024 * 1024);
}

// The engine reads an Ogg file's length from its headers and decodes it only when it is played.
TEST(SoundgenTest, TheEngineKnowsEachLengthBeforeDecoding) {
    engine::ClipLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(std::string(ICONRUSH_SOURCE_CONTENT) + "/sounds", error)) << error;
    for (const auto& [name, made] : AllSounds()) {
        SCOPED_TRACE(name);
        const auto clip = library.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->decoded());
        EXPECT_EQ(clip->samples(), static_cast<int>(made.channels[0].size()));
        EXPECT_EQ(clip->data().size(), made.channels[0].size() * made.channels.size());
        EXPECT_TRUE(clip->decoded());
    }
}

// Every channel the sound manager plays has its clip, every SoundData slot is filled, and every
// name the main scene gives is a sound the synthesiser makes.
TEST(SoundgenTest, TheMainSceneGivesEverySoundItsClip) {
    std::ifstream in(std::string(ICONRUSH_SOURCE_CONTENT) + "/scenes/main.json");
    const json scene = json::parse(in);
    const auto& sounds = AllSounds();
    std::set<std::string> named;
    int channels = 0;
    for (const json& object : scene["objects"]) {
        if (object.value("parent", "") != "sound") continue;
        for (const json& c : object["components"]) {
            if (c["type"] != "AudioSource") continue;
            ++channels;
            const std::string name = object["name"];
            // The music and interface channels take their clip when they play.
            if (name == "bgMusic" || name == "fxSound") continue;
            ASSERT_TRUE(c.contains("clip")) << name;
            named.insert(c["clip"].get<std::string>());
            for (const json& variant : c.value("variants", json::array())) named.insert(variant.get<std::string>());
        }
    }
    EXPECT_EQ(channels, 21);
    bool sawData = false;
    for (const json& object : scene["objects"])
        for (const json& c : object.value("components", json::array()))
            if (c["type"] == "SoundData") {
                sawData = true;
                for (const char* slot : {"AudioClickBtn", "AudioFootStep", "AudioRevive", "AudioReward", "AudioSpinWheel",
                                         "AudioWin", "AudioLose", "AudioLobby", "AudioDuel", "AudioOverTime"}) {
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
    for (const auto& [name, buffer] : sounds) EXPECT_TRUE(named.count(name)) << name << " is made but never played";
}

}  // namespace
