// The video decoder as the program reaches it: a module opened the first time, or a clear
// answer that there is none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/media/VideoModule.h"
#include "tests/support/TestSupport.h"

namespace {

const std::filesystem::path kTile = std::filesystem::path(ICONRUSH_MEDIA_FIXTURES) / "tile.mp4";

TEST(VideoModuleTest, TheBuiltModuleDecodesAndSaysWhereItCameFrom) {
    testing_support::LogCapture log;
    engine::VideoModule module({"/nonexistent/first", ICONRUSH_VIDEO_MODULE_DIR});
    std::string error;
    const auto video = module.Run(kTile, engine::VideoDecoder::Limits{}, &error);
    ASSERT_TRUE(video) << error;
    EXPECT_GT(video->frames.size(), 1u);
    EXPECT_TRUE(module.available());
    EXPECT_TRUE(log.ContainsText("video decoding loaded from"));
}

TEST(VideoModuleTest, WithoutTheModuleDecodingAnswersWhyAndTheLogSaysSoOnce) {
    testing_support::TempDir dir;
    // Missing, and a file of that name that is no library.
    std::ofstream(dir.path() / engine::VideoModule::kFileName) << "not a library";
    struct Case {
        std::filesystem::path folder;
        const char* why;
    };
    const Case cases[] = {{dir.path() / "none", "is not installed"}, {dir.path(), "does not load"}};
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        engine::VideoModule module({c.folder});
        std::string error;
        EXPECT_FALSE(module.Run(kTile, engine::VideoDecoder::Limits{}, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(module.Run(kTile, engine::VideoDecoder::Limits{}, &error));
        EXPECT_FALSE(module.available());
        int said = 0;
        for (const auto& line : log.lines()) said += line.text.find("videos show their pictures") != std::string::npos;
        EXPECT_EQ(said, 1) << c.why;
    }
}

}  // namespace
