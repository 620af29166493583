// The creatives' decoder: results handed over by ticket, once; the side limits; a picture
// scaled to what a tile shows.
#include "ui/CreativeDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes the picture with the engine's own writer and reads the file back as bytes. All four
// channels of every pixel are 200, so any averaging of pixels must give 200 again.
std::string Png(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    testing_support::TempDir dir;
    std::string error;
    EXPECT_TRUE(engine::PngWriter::Write(dir.path() / "p.png", width, height, rgba, error)) << error;
    return testing_support::ReadFile(dir.path() / "p.png");
}

TEST(CreativeDecoderTest, ResultsComeByTicketOnceAndScaledToTheTile) {
    CreativeDecoder decoder;
    // One picture sits exactly on the side limit and one is a single pixel over it, so both edges
    // of the check are covered.
    std::string wideBytes = Png(CreativeDecoder::kMaxPictureSide, 512), tooWideBytes = Png(CreativeDecoder::kMaxPictureSide + 1, 2),
                smallBytes = Png(4, 4);
    const CreativeDecoder::Ticket wide = decoder.QueuePicture(wideBytes);
    const CreativeDecoder::Ticket tooWide = decoder.QueuePicture(tooWideBytes);
    const CreativeDecoder::Ticket forgotten = decoder.QueuePicture(smallBytes);
    ASSERT_NE(wide, 0u);
    ASSERT_NE(tooWide, 0u);
    // Forgotten before the wait, so whether its decoding has begun is left open; either way its
    // ticket must yield nothing below.
    decoder.Forget(forgotten);
    // Take is asked only once the queue is empty, so a missing result means none was kept, not
    // that it is still being decoded.
    decoder.WaitIdle();

    std::optional<CreativeDecoder::Result> result = decoder.Take(wide);
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "no result");
    ASSERT_EQ(result->frames.size(), 1u);
    EXPECT_EQ(result->frames[0].width, CreativeDecoder::kShownSide);
    EXPECT_EQ(result->frames[0].height, CreativeDecoder::kShownSide / 2);
    EXPECT_EQ(result->frames[0].rgba[0], 200) << "a box filter keeps an even colour";
    EXPECT_FALSE(decoder.Take(wide)) << "handed over once";

    result = decoder.Take(tooWide);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("larger than 1024"), std::string::npos) << result->error;
    EXPECT_FALSE(decoder.Take(forgotten));
}

TEST(CreativeDecoderTest, VideosAreBoundBySizeAndFileLength) {
    testing_support::TempDir dir;
    const auto big = dir.path() / "big.mp4";
    {
        // The inner scope closes the stream, so the whole file is on disk before DecodeVideo opens
        // it.
        std::ofstream out(big, std::ios::binary);
        // One byte over the limit, and all zeros, so it is no video either; the error text checked
        // below shows that the length was the reason given.
        out << std::string(CreativeDecoder::kMaxVideoBytes + 1, '\0');
    }
    const CreativeDecoder::Result result = CreativeDecoder::DecodeVideo(big);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("longer than"), std::string::npos) << result.error;
    const CreativeDecoder::Result tile =
        CreativeDecoder::DecodeVideo(std::filesystem::path(ICONRUSH_MEDIA_FIXTURES) / "tile.mp4");
    EXPECT_TRUE(tile.ok) << tile.error;
}

}  // namespace
