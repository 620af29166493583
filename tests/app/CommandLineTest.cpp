/*
 * Checks how command line arguments become a CommandLine::Options, and what the user is told when
 * they cannot. Parse returns true with the options filled in, or false with the reason in its
 * error text; GameApp::Main turns that refusal into exit code 2 and prints the reason with the
 * usage text. The tables build a new Options for each case, so a field that no argument sets still
 * shows its default.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace {

using Args = std::vector<std::string>;

// The GoodValues table leans on these defaults: it expects 600 frames where a case sets only the
// seed, and seed 1 where it sets only the frames.
TEST(CommandLineTest, NoFlagsGiveDefaults) {
    CommandLine::Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.dataDir);
    EXPECT_FALSE(o.screenshot);
    EXPECT_FALSE(o.verbose || o.autoplay || o.events || o.help);
    EXPECT_FALSE(o.soak);
}

// Four Parse calls share one Options, because some flags are refused together. The first leaves
// headless set, yet the second accepts --screenshot, so a conflict has to be judged from the
// arguments of one call and not from what the object already holds.
TEST(CommandLineTest, EveryFlagIsRead) {
    CommandLine::Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "10", "--seed", "42", "--data-dir", "/tmp/d", "--verbose",
                                    "--autoplay", "--events", "--soak", "3", "--help"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_TRUE(o.verbose && o.autoplay && o.events && o.help);
    EXPECT_EQ(o.soak, 3);
    // The picture needs the window, so it is read from a run without --headless.
    ASSERT_TRUE(CommandLine::Parse({"--screenshot", "shot.png"}, o, error)) << error;
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    ASSERT_TRUE(CommandLine::Parse({"--window", "720x1280"}, o, error)) << error;
    EXPECT_EQ(o.windowSize, std::make_pair(720, 1280));
    ASSERT_TRUE(CommandLine::Parse({"--offline", "--config-url", "https://config.example/c", "--collector-url=http://127.0.0.1:1/x",
                                    "--promo-url", "http://127.0.0.1:8765"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.configUrl, "https://config.example/c");
    EXPECT_EQ(o.collectorUrl, "http://127.0.0.1:1/x");
    EXPECT_EQ(o.promoUrl, "http://127.0.0.1:8765");
}

// After an equals sign the rest of the argument is the value, whatever it looks like. As a
// separate argument the same text would count as a forgotten value, which the table of bad
// arguments covers.
TEST(CommandLineTest, AValueStartingWithTwoDashesIsTakenOnlyAfterAnEqualsSign) {
    CommandLine::Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--data-dir=--headless", "--screenshot=--shot.png"}, o, error)) << error;
    EXPECT_EQ(o.dataDir, std::filesystem::path("--headless"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("--shot.png"));
    // Proves the text was taken as the folder name and not read a second time as a flag.
    EXPECT_FALSE(o.headless);
    // One dash is an ordinary value (a folder may be named so).
    ASSERT_TRUE(CommandLine::Parse({"--data-dir", "-saves"}, o, error)) << error;
    EXPECT_EQ(o.dataDir, std::filesystem::path("-saves"));
}

// The mode after --autoplay is optional. {"--autoplay", "--events"} keeps Race and leaves --events
// to be read as a flag, while {"--autoplay", "idle", "--events"} takes the word as the mode.
TEST(CommandLineTest, AutoplayModesLevelAndInputFiles) {
    using Mode = CommandLine::AutoplayMode;
    struct Case {
        Args args;
        bool autoplay;
        // Race is also the value when autoplay is off, so it says nothing unless autoplay is true.
        Mode mode;
    };
    const Case cases[] = {
        {{"--autoplay"}, true, Mode::Race},  // plain --autoplay races
        {{"--autoplay", "--events"}, true, Mode::Race},
        {{"--autoplay", "race"}, true, Mode::Race},
        {{"--autoplay", "idle", "--events"}, true, Mode::Idle},
        {{"--autoplay=random"}, true, Mode::Random},
        {{"--events"}, false, Mode::Race},
    };
    for (const Case& c : cases) {
        CommandLine::Options o;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(c.args, o, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(o.autoplay, c.autoplay) << c.args.back();
        EXPECT_EQ(o.autoplayMode, c.mode) << c.args.back();
    }
    CommandLine::Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--level", "7", "--input", "in.jsonl", "--record=out.jsonl"}, o, error)) << error;
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.input, std::filesystem::path("in.jsonl"));
    EXPECT_EQ(o.record, std::filesystem::path("out.jsonl"));
    // --input drives the run by itself and must not switch autoplay on, as the two are refused
    // together.
    EXPECT_FALSE(o.autoplay);
}

TEST(CommandLineTest, GoodValues) {
    struct Case {
        Args args;
        int frames;
        std::uint64_t seed;
    };
    // The ends of the ranges are here: 2147483647 is the largest 32-bit int, and
    // 18446744073709551615 is 2^64 - 1, which needs the unsigned 64-bit seed. The table of bad
    // arguments holds the numbers one past them.
    const Case cases[] = {
        {{"--frames=7"}, 7, 1},
        {{"--frames", "1"}, 1, 1},
        {{"--frames", "2147483647"}, 2147483647, 1},
        {{"--frames", "5", "--frames", "9"}, 9, 1},  // the last one counts
        {{"--seed", "0"}, 600, 0},
        {{"--seed=18446744073709551615"}, 600, 18446744073709551615ull},
        {{"--headless", "--soak", "20", "--frames", "300"}, 300, 1},
    };
    for (const Case& c : cases) {
        CommandLine::Options o;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(c.args, o, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(o.frames, c.frames) << c.args[0];
        EXPECT_EQ(o.seed, c.seed) << c.args[0];
    }
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithTheReason) {
    struct Case {
        Args args;
        // A part of the message and not the whole, so a case can name only what it is about: "not
        // '-1'" checks the echoed value without repeating the range.
        const char* error;
    };
    // One past the top of a range must be refused and not wrap: 2147483648 for --frames,
    // 18446744073709551616 for --seed, and also -1, which an unsigned conversion would turn into a
    // huge seed. A number must use the whole text, so 12abc fails instead of giving 12. The clash
    // of --headless and --screenshot appears in both orders, as it cannot be decided until the
    // later flag is read.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"-x"}, "unknown flag -x"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "abc"}, "--frames needs a whole number from 1 to 2147483647, not 'abc'"},
        {{"--frames", "-1"}, "not '-1'"},
        {{"--frames", "0"}, "not '0'"},
        {{"--frames", "1.5"}, "not '1.5'"},
        {{"--frames", "2147483648"}, "not '2147483648'"},
        {{"--frames="}, "not ''"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--seed", "12abc"}, "not '12abc'"},
        {{"--seed", "+3"}, "not '+3'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--soak", "0"}, "--soak needs a number of levels from 1 to 2147483647, not '0'"},
        {{"--soak"}, "--soak needs a value"},
        {{"--soak", "3"}, "--soak plays with no window: give --headless too"},
        {{"--headless", "--soak", "3", "--input", "run.jsonl"}, "--soak plays with its own autoplay"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--offline=yes"}, "--offline takes no value"},
        {{"--config-url", "file:///etc/passwd"}, "--config-url needs an http:// or https:// address, not 'file:///etc/passwd'"},
        {{"--collector-url", "127.0.0.1:8765"}, "--collector-url needs an http:// or https:// address"},
        {{"--config-url"}, "--config-url needs a value"},
        {{"--promo-url", "/tmp/x"}, "--promo-url needs an http:// or https:// address, not '/tmp/x'"},
        {{"--autoplay", "fast"}, "--autoplay needs a mode (race, idle or random), not 'fast'"},
        {{"--autoplay="}, "not ''"},
        {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
        {{"--level", "x"}, "not 'x'"},
        {{"--level"}, "--level needs a value"},
        {{"--input", ""}, "--input needs a file name"},
        {{"--record"}, "--record needs a value"},
        {{"--autoplay", "--input", "run.jsonl"}, "--autoplay and --input both drive the run; give one of them"},
        // A forgotten value: the next flag is not taken as the value.
        {{"--data-dir", "--headless"}, "--data-dir needs a value, not the flag --headless (write --data-dir=--headless"},
        {{"--screenshot", "--verbose"}, "--screenshot needs a value, not the flag --verbose"},
        {{"--frames", "--seed", "3"}, "--frames needs a value, not the flag --seed"},
        {{"--seed", "--frames=3"}, "--seed needs a value, not the flag --frames=3"},
        // Flags that cannot be carried out together, in either order.
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window, so it cannot be used with --headless"},
        {{"--screenshot=a.png", "--headless"}, "cannot be used with --headless"},
        {{"--headless", "--window", "800x600"}, "--window sizes the window, so it cannot be used with --headless"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT in pixels, each from 64 to 16384, not '800'"},
        {{"--window", "20x600"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x99999"}, "--window needs WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        CommandLine::Options o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

// The refusal goes to the error stream only, so a program that reads events from the output stream
// meets no usage text.
TEST(CommandLineTest, MainAnswersBadFlagWithUsageAndCodeTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::Main({"--headless", "--frames", "ten"}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("iconrush: --frames needs a whole number"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(CommandLine::Usage()), std::string::npos) << err.str();
}

// Help that was asked for is a normal answer: it goes to the output stream with code 0, where a
// bad flag sends the usage to the error stream with code 2.
TEST(CommandLineTest, HelpHasOneLinePerFlag) {
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::Main({"--help"}, out, err), 0);
    const std::string help = out.str();
    // Kept by hand: a new flag is checked only once it is added here.
    for (const char* flag : {"--headless", "--frames N", "--seed S", "--data-dir DIR", "--autoplay", "--soak N", "--events",
                             "--screenshot PATH", "--window WxH", "--offline", "--config-url URL", "--collector-url URL", "--promo-url URL", "--verbose",
                             "--help"}) {
        // The newline and two spaces tie the match to the start of a help line, so a flag named
        // inside another flag's description does not count.
        EXPECT_NE(help.find(std::string("\n  ") + flag), std::string::npos) << flag;
    }
    EXPECT_EQ(err.str(), "");
}

}  // namespace
