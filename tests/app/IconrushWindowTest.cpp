#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/storage/Prefs.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbDisplay.h"

namespace {

using Outcome = testing_support::ProcessRun;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        stbi_image_free(data);
        return true;
    }
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// The share of pixels in the middle half of the picture whose hue is that of `colour` (shaded
// by the light, so compared by direction in RGB, not value).
double ShareNearCentre(const Picture& p, float r, float g, float b) {
    const float len = std::sqrt(r * r + g * g + b * b);
    int hits = 0, total = 0;
    for (int y = p.height / 4; y < p.height * 3 / 4; ++y)
        for (int x = p.width / 4; x < p.width * 3 / 4; ++x) {
            const unsigned char* c = p.At(x, y);
            const float pr = c[0], pg = c[1], pb = c[2];
            const float plen = std::sqrt(pr * pr + pg * pg + pb * pb);
            ++total;
            if (plen > 40.0f && (pr * r + pg * g + pb * b) / (plen * len) > 0.995f) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

// The game's window reaches Mesa and D-Bus, which keep a few blocks to the end and unload the
// driver before the sanitizer build's leak report, so the report cannot be told they are not
// ours (the in-process window tests keep the driver loaded instead: WindowLeakRules.cpp). The
// game's own leaks are checked by the headless process tests.
constexpr const char* kLeakRules = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1";

class IconrushWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << "no X server for the window tests: " << display_.why();
    }

    Outcome Run(const std::vector<std::string>& args, const std::string& audioDriver = "SDL_AUDIODRIVER=dummy") {
        return testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(), args,
                                                  {display_.DisplayEnv(), "SDL_VIDEODRIVER=x11", audioDriver, kLeakRules});
    }
    std::string DataDir() const { return (home.path() / "data").string(); }

    const testing_support::XvfbDisplay& display_ = testing_support::XvfbDisplay::Shared();
    testing_support::TempDir home;
};

TEST_F(IconrushWindowTest, TheWindowRendersTheRaceAndWritesTheLastFrame) {
    const auto shot = home.path() / "out.png";
    // A replay, so that frames last their recorded 1/60 s whatever the build's speed: play is
    // tapped at frame 32, and at frame 45 the race runs with the hero still at the start.
    const auto input = home.path() / "race.jsonl";
    {
        std::ofstream lines(input);
        for (int frame = 1; frame <= 45; ++frame)
            lines << "{\"frame\":" << frame << ",\"time\":" << frame / 60.0 << ",\"stick\":[0,0]"
                  << (frame == 32 ? ",\"click\":\"BtnPlay\"" : "") << "}\n";
    }
    const Outcome run = Run({"--input", input.string(), "--frames", "45", "--screenshot", shot.string(), "--stats",
                             "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("iconrush: frames 45, frame time median "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("95th percentile"), std::string::npos);

    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";
    // The hero starts in its first form, whose shirt is #4A90D9.
    // The race framing follows from close behind: the shirt alone covers a few hundred pixels.
    EXPECT_GT(ShareNearCentre(picture, 0x4A, 0x90, 0xD9), 0.001);
}

// Closed by the desktop (the window manager's close, a logout: SIGTERM, which SDL turns into a
// quit) after some seconds with no --frames, the run reports the frames it ran, not 600.
TEST_F(IconrushWindowTest, AClosedWindowReportsTheFramesItRan) {
    const Outcome run = testing_support::ProcessRun::Start(
        "/usr/bin/timeout", home.path(),
        {"--preserve-status", "-s", "TERM", "6", ICONRUSH_BINARY, "--events", "--data-dir", DataDir()},
        {display_.DisplayEnv(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", kLeakRules});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
    ASSERT_FALSE(events.empty());
    const nlohmann::json& end = events.back();
    ASSERT_EQ(end["event"], "run_end") << run.out;
    EXPECT_GT(end["frames"].get<int>(), 0);
    EXPECT_EQ(end["frames"], end["frame"]) << "the frames run, not the default of --frames";
}

TEST_F(IconrushWindowTest, TheLobbyIsPaintedOverTheWorld) {
    const auto shot = home.path() / "lobby.png";
    const Outcome run = Run({"--frames", "30", "--screenshot", shot.string(), "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    ASSERT_EQ(picture.width, 1280);
    // The play button (#3FB950, 360 x 120, 170 px above the bottom edge) left of its caption.
    const unsigned char* play = picture.At(500, 550);
    EXPECT_EQ(play[0], 0x3F);
    EXPECT_EQ(play[1], 0xB9);
    EXPECT_EQ(play[2], 0x50);
    // The level caption's white letters in the top bar.
    int white = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 540; x < 740; ++x) {
            const unsigned char* c = picture.At(x, y);
            if (c[0] > 240 && c[1] > 240 && c[2] > 240) ++white;
        }
    EXPECT_GT(white, 500) << "no level caption";
}

TEST_F(IconrushWindowTest, TheWindowOpensAtTheRememberedSize) {
    {
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(home.path() / "data", &error)) << error;
        engine::Prefs::SetInt("WindowWidth", 800);
        engine::Prefs::SetInt("WindowHeight", 600);
        engine::Prefs::Close();
    }
    const auto shot = home.path() / "small.png";
    const Outcome run = Run({"--frames", "2", "--screenshot", shot.string(), "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
}

TEST_F(IconrushWindowTest, AScreenshotThatCannotBeWrittenIsAnError) {
    const auto shot = home.path() / "no-such-folder" / "out.png";
    const Outcome run = Run({"--frames", "2", "--screenshot", shot.string(), "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write " + shot.string()), std::string::npos) << run.err;
}

// The sound device opens when there is one; a driver that cannot start leaves the game silent,
// never stopped.
TEST_F(IconrushWindowTest, WithoutASoundDeviceTheGamePlaysSilently) {
    const Outcome withSound = Run({"--autoplay", "--frames", "60", "--data-dir", DataDir()});
    ASSERT_EQ(withSound.exitCode, 0) << withSound.err;
    EXPECT_EQ(withSound.err.find("playing without sound"), std::string::npos) << withSound.err;

    const Outcome silent = Run({"--autoplay", "--frames", "60", "--data-dir", DataDir()}, "SDL_AUDIODRIVER=no-such-driver");
    ASSERT_EQ(silent.exitCode, 0) << silent.err;
    EXPECT_NE(silent.err.find("iconrush: warning: audio: "), std::string::npos) << silent.err;
    EXPECT_NE(silent.err.find("playing without sound"), std::string::npos) << silent.err;
}

// Needs no X server: the point is that there is none.
TEST(IconrushNoDisplayTest, WithoutADisplayTheGameSaysToUseHeadless) {
    testing_support::TempDir home;
    // Empty display variables, and unset ones with no driver named (SDL would fall back to its
    // off-screen driver and play in no window at all, even writing the screenshot).
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=dummy"},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
    };
    for (const auto& env : environments) {
        const std::string driver = env.back();
        const std::filesystem::path picture = home.path() / "shot.png";
        const Outcome run = testing_support::ProcessRun::Start(
            ICONRUSH_BINARY, home.path(),
            {"--frames", "2", "--data-dir", (home.path() / "data").string(), "--screenshot", picture.string()}, env);
        EXPECT_EQ(run.exitCode, 1) << driver << ": " << run.err;
        EXPECT_NE(run.err.find("run with --headless to play without a window"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Segmentation"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(picture)) << driver;
    }
}

TEST(IconrushStatsTest, HeadlessRunsReportFrameTimesToo) {
    testing_support::TempDir home;
    const Outcome run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "30", "--stats", "--data-dir", (home.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("iconrush: frames 30, frame time median "), std::string::npos) << run.out;
}

}  // namespace
