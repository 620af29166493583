/*
 * Checks how an AudioClip is made from 16-bit samples, from floats and from files, and how
 * refusals are reported through the caller's error string. WriteWav puts small WAV files into a
 * temporary directory, so the loader runs on known bytes. A refused clip comes back empty, and the
 * tests compare the message, so its wording is pinned here too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A minimal PCM WAV file: 16-bit when bits is 16, unsigned 8-bit when 8.
void WriteWav(const std::filesystem::path& path, int channels, int rate, int bits, int frames) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in the host's order; WAV is little-endian, so this counts on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(dataBytes);
    // In 16-bit files low bytes are 0 and high bytes 0x40, so every sample reads 0x4000.
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(static_cast<char>(bits == 8 ? 200 : (i % 2 ? 0x40 : 0)));
}

TEST(AudioClipTest, FromSamplesKnowsItsLength) {
    std::string error;
    auto clip = AudioClip::Create("beep", std::vector<std::int16_t>(44100, 0), 2, 22050, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "beep");
    // samples() counts per channel: 44100 values over 2 channels are 22050, one second at this
    // rate.
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    const float wave[] = {0.0f, 0.5f, 2.0f, -3.0f};
    auto f = AudioClip::CreateFromFloat("f", wave, 1, 8000, error);
    ASSERT_TRUE(f) << error;
    // Values beyond full scale are clamped, and 0.5 * 32767 = 16383.5 becomes 16384. The negative
    // end is -32767, not -32768.
    EXPECT_EQ(f->data(), (std::vector<std::int16_t>{0, 16384, 32767, -32767}));
}

struct BadFormat {
    std::size_t count;
    int channels;
    int rate;
    const char* message;
};

class AudioClipFormats : public ::testing::TestWithParam<BadFormat> {};

TEST_P(AudioClipFormats, AreRefused) {
    std::string error;
    EXPECT_FALSE(AudioClip::Create("bad", std::vector<std::int16_t>(GetParam().count), GetParam().channels,
                                   GetParam().rate, error));
    EXPECT_EQ(error, std::string("audio clip 'bad': ") + GetParam().message);
}

// Ten samples do not divide by 9 channels either, yet the channel message is expected, so the
// range check has to come before the multiple check.
INSTANTIATE_TEST_SUITE_P(Cases, AudioClipFormats,
                         ::testing::Values(BadFormat{10, 0, 44100, "channel count 0 is not 1 to 8"},
                                           BadFormat{10, 9, 44100, "channel count 9 is not 1 to 8"},
                                           BadFormat{10, 1, 0, "sample rate 0 is not positive"},
                                           BadFormat{9, 2, 44100, "the sample count is not a multiple of the channel count"}));

TEST(AudioClipTest, LoadsWavFiles) {
    testing_support::TempDir dir;
    WriteWav(dir.path() / "click.wav", 2, 11025, 16, 5512);
    WriteWav(dir.path() / "old.wav", 1, 8000, 8, 4000);
    std::string error;
    auto click = AudioClip::LoadFile(dir.path() / "click.wav", error);
    ASSERT_TRUE(click) << error;
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(click->channels(), 2);
    EXPECT_EQ(click->frequency(), 11025);
    EXPECT_EQ(click->samples(), 5512);
    // Samples are interleaved, so index 1 is the second channel of the first frame.
    EXPECT_EQ(click->data()[1], 0x4000);

    auto old = AudioClip::LoadFile(dir.path() / "old.wav", error);
    ASSERT_TRUE(old) << error;
    EXPECT_FLOAT_EQ(old->length(), 0.5f);
    EXPECT_GT(old->data()[0], 0);  // unsigned 8-bit 200 is above the midpoint

    // A data chunk of no samples is an empty clip (the sound harness's find).
    WriteWav(dir.path() / "silent.wav", 1, 8000, 16, 0);
    auto silent = AudioClip::LoadFile(dir.path() / "silent.wav", error);
    ASSERT_TRUE(silent) << error;
    EXPECT_EQ(silent->samples(), 0);
}

TEST(AudioClipTest, UnreadableFilesNameTheFile) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile(dir.path() / "missing.ogg", error));
    EXPECT_NE(error.find("missing.ogg': cannot be read"), std::string::npos) << error;

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir.path() / "noise.ogg") << "OggS but not really";
    EXPECT_FALSE(AudioClip::LoadFile(dir.path() / "noise.ogg", error));
    EXPECT_NE(error.find("noise.ogg': not a valid Ogg Vorbis stream"), std::string::npos) << error;

    std::ofstream(dir.path() / "text.wav") << "hello";
    EXPECT_FALSE(AudioClip::LoadFile(dir.path() / "text.wav", error));
    EXPECT_NE(error.find("neither a WAV nor an Ogg Vorbis file"), std::string::npos) << error;
}

}  // namespace
