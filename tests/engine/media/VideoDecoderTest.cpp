// Video tiles from untrusted files: the first frames, scaled down, or a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/media/VideoDecoder.h"
#include "tests/engine/media/VideoWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// Twelve frames are written but only ten allowed, so the count shows that maxFrames cuts the clip.
// A maxSide of 64 scales the longer side from 320 by a fifth, and the height follows from 160 to
// 32.
TEST(VideoDecoderTest, FramesComeScaledInOrderAtTheFilesRate) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "clip.mp4";
    std::string error;
    ASSERT_TRUE(media_test::WriteVideo(file, 320, 160, 12, &error)) << error;
    engine::VideoDecoder::Limits limits;
    limits.maxSide = 64;
    limits.maxFrames = 10;
    const auto video = engine::VideoDecoder::Decode(file, limits, &error);
    ASSERT_TRUE(video) << error;
    ASSERT_EQ(video->frames.size(), 10u);
    EXPECT_EQ(video->frames[0].width, 64);
    EXPECT_EQ(video->frames[0].height, 32);
    EXPECT_NEAR(video->secondsPerFrame, 0.1f, 1e-4f);
    // The frames brighten one after the other.
    EXPECT_LT(video->frames[0].rgba[0] + 20, video->frames[9].rgba[0]);
}

// Same codec as the mp4 clips, in another container, and decoded without passing any limits.
TEST(VideoDecoderTest, AnAviDecodesToo) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(media_test::WriteVideo(dir.path() / "clip.avi", 64, 48, 5, &error, "avi")) << error;
    const auto video = engine::VideoDecoder::Decode(dir.path() / "clip.avi", &error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->frames.size(), 5u);
}

TEST(VideoDecoderTest, TheCommittedTileVideoDecodes) {
    std::string error;
    // The fixture directory is a macro that the build has to define.
    const std::filesystem::path fixtures = ICONRUSH_MEDIA_FIXTURES;
    const auto video = engine::VideoDecoder::Decode(fixtures / "tile.mp4", &error);
    ASSERT_TRUE(video) << error;
    EXPECT_GT(video->frames.size(), 1u);
}

TEST(VideoDecoderTest, FilesThatAreNoVideoAreRefused) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(media_test::WriteVideo(dir.path() / "whole.mp4", 64, 64, 4, &error)) << error;
    const std::string whole = testing_support::ReadFile(dir.path() / "whole.mp4");
    // A PNG signature followed by zeros, 72 bytes in all: a picture under a video's name. The
    // explicit length of 8 fixes how many signature bytes are copied.
    std::string png(72, '\0');
    png.replace(0, 8, "\x89PNG\r\n\x1a\n", 8);
    // FFmpeg's mp4 muxer puts the index at the end by default, so the first third of the file does
    // not have it whole.
    const std::string cut = whole.substr(0, whole.size() / 3);
    // Holds pointers, so the strings must outlive the loop below.
    struct Case {
        const char* name;
        const std::string* bytes;
    };
    const std::string empty, text = "this is not a video at all";
    for (const auto& [name, bytes] : {Case{"empty.mp4", &empty}, Case{"text.mp4", &text}, Case{"cut.mp4", &cut},
                                      Case{"png.mp4", &png}}) {
        // The temporary stream closes at the end of this statement, which puts the bytes on disk
        // before Decode opens the file.
        std::ofstream(dir.path() / name, std::ios::binary) << *bytes;
        EXPECT_FALSE(engine::VideoDecoder::Decode(dir.path() / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_FALSE(engine::VideoDecoder::Decode(dir.path() / "missing.mp4", &error));
}

TEST(VideoDecoderTest, AVideoLargerThanTheLimitIsRefused) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(media_test::WriteVideo(dir.path() / "big.mp4", 256, 128, 2, &error)) << error;
    engine::VideoDecoder::Limits limits;
    // Only the width of 256 exceeds 200; the height of 128 does not. One side over the limit is
    // enough, and the message must quote the real size.
    limits.maxSourceSide = 200;
    EXPECT_FALSE(engine::VideoDecoder::Decode(dir.path() / "big.mp4", limits, &error));
    EXPECT_NE(error.find("256 x 128"), std::string::npos) << error;
}

}  // namespace
