#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The flags of the iconrush executable.
class CommandLine {
public:
    static constexpr int kDefaultFrames = 600;

    // Who plays under --autoplay: a person-like racer, a player who only taps play, or random
    // stick input for soak runs.
    enum class AutoplayMode { Race, Idle, Random };

    struct Options {
        bool headless = false;
        int frames = kDefaultFrames;
        bool framesGiven = false;  // the window runs until closed unless --frames is given
        std::uint64_t seed = 1;
        std::optional<std::filesystem::path> dataDir;  // default: the per-user data folder
        std::optional<std::filesystem::path> storeDir;  // default: <data folder>-store
        bool autoplay = false;
        AutoplayMode autoplayMode = AutoplayMode::Race;  // with autoplay
        // Start at this normal level, on the record a player reaching it has.
        std::optional<int> level;
        // Replay the recorded input of this file; write the run's input to that one.
        std::optional<std::filesystem::path> input;
        std::optional<std::filesystem::path> record;
        // Play this many levels back to back with autoplay, then report results and memory;
        // `frames` is then the most one level may last.
        std::optional<int> soak;
        bool events = false;
        bool trace = false;  // with events: racer samples once per game second
        std::optional<std::filesystem::path> screenshot;
        // The window's size in pixels for this run (the saved size otherwise); not saved.
        std::optional<std::pair<int, int>> windowSize;
        bool stats = false;
        // Every outside service unreachable: nothing is sent over the network.
        bool offline = false;
        // Where the remote configuration is fetched from and analytics events are posted to
        // (HTTP JSON); without them the built-in values rule and events stay in the local log.
        std::string configUrl;
        std::string collectorUrl;
        // The cross-promotion endpoint; without it the saved data's or the scene's.
        std::string promoUrl;
        bool verbose = false;
        bool help = false;
        // Print the keys and every screen's buttons (the names `click` takes), then exit.
        bool listWidgets = false;
    };

    // Parses the arguments after the program name; both "--frames 10" and "--frames=10" work and
    // a repeated flag takes its last value. False with `error` (one line, no usage) on an unknown
    // flag, a missing or bad value, or a stray argument; `out` is then unspecified.
    // A value that starts with "--" is taken only as "--flag=--value" (otherwise it is most likely
    // the next flag after a forgotten value). Flags that cannot be carried out together are refused.
    static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);

    // The name of a mode on the command line ("race", "idle", "random").
    static const char* ModeName(AutoplayMode mode);

    // One line: "Usage: iconrush [--headless] ...".
    static std::string Usage();
    // Usage, then one line per flag, then notes.
    static std::string Help();
};
