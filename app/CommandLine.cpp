/*
 * Turns the command line into one Options record and supplies the usage and help texts. Parse
 * walks the arguments once from left to right, cuts a "--flag=value" argument in two, and lets a
 * chain of comparisons pick the branch that stores the flag. Number text goes through
 * ParseUnsigned and mode names through ParseMode; the first failure writes the error and ends the
 * walk. Once every argument has been read, CheckCombination judges the flags together, so their
 * order on the line does not matter. Nothing is remembered from one call to the next.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <climits>

namespace {

// Accepts plain decimal digits only and writes `out` only on success. Leading zeros are fine:
// "007" gives 7.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports an error for text without a leading digit or a number beyond 64 bits, but
    // simply stops at a later stray character, so the end has to be compared too: "12x" stops at
    // the x and is refused. The limit comes last: "16385" parses but fails a max of 16384.
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
    out = value;
    return true;
}

// ParseMode accepts the modes in this list and no others. A new mode has to be added here and in
// ModeName before it can be chosen.
constexpr CommandLine::AutoplayMode kModes[] = {CommandLine::AutoplayMode::Race, CommandLine::AutoplayMode::Idle,
                                               CommandLine::AutoplayMode::Random};

// Compares against ModeName, so each mode is spelled in one place. The match is exact and
// case-sensitive, an empty text matches nothing, and `out` keeps its value on failure.
bool ParseMode(const std::string& text, CommandLine::AutoplayMode& out) {
    for (const CommandLine::AutoplayMode mode : kModes)
        if (text == CommandLine::ModeName(mode)) {
            out = mode;
            return true;
        }
    return false;
}

// False with `error` when the flags cannot be carried out together.
bool CheckCombination(const CommandLine::Options& options, std::string& error) {
    if (options.headless && options.screenshot) {
        error = "--screenshot needs the window, so it cannot be used with --headless";
        return false;
    }
    if (options.headless && options.windowSize) {
        error = "--window sizes the window, so it cannot be used with --headless";
        return false;
    }
    // Together with the two checks above, this also keeps --screenshot and --window away from a
    // soak run, since soak demands headless.
    if (options.soak && !options.headless) {
        error = "--soak plays with no window: give --headless too";
        return false;
    }
    // Needs its own check because --soak does not set `autoplay`, so the --autoplay and --input
    // check below would not catch it.
    if (options.soak && options.input) {
        error = "--soak plays with its own autoplay, so it cannot replay --input";
        return false;
    }
    if (options.trace && !options.events) {
        error = "--trace writes game events: give --events too";
        return false;
    }
    // Holds for every mode, idle included. --record may go with either of them.
    if (options.autoplay && options.input) {
        error = "--autoplay and --input both drive the run; give one of them";
        return false;
    }
    return true;
}

}  // namespace

const char* CommandLine::ModeName(AutoplayMode mode) {
    // Without a default case, a compiler that warns about unhandled enumerators can point here
    // when a mode is added.
    switch (mode) {
        case AutoplayMode::Race: return "race";
        case AutoplayMode::Idle: return "idle";
        case AutoplayMode::Random: return "random";
    }
    // Reached only by a value that is none of the enumerators.
    return "race";
}

bool CommandLine::Parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starts from the defaults, so an Options object used before carries nothing over.
    out = Options();
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the value part may be cut off below while `args` stays const.
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments with two dashes are split, so "-h=x" stays whole and ends up as an
        // unknown flag.
        if (flag.rfind("--", 0) == 0) {
            // The first '=' splits, so "--input=a=b" gives the value "a=b". "--input=" gives an
            // empty value, which is not the same as having none.
            if (const std::size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // Looks at whether a value is present, not at its text, so "--stats=" is refused as well.
        // In "--stats 5" the 5 is left alone here and fails on the next turn as an unexpected
        // argument.
        auto takesNoValue = [&]() {
            if (!inlineValue) return true;
            error = flag + " takes no value";
            return false;
        };
        // Fetches the flag's value from after the '=' or from the next argument. A single dash
        // does not stop it: "--seed -5" hands over "-5", which ParseUnsigned then refuses with the
        // seed's own message.
        auto value = [&](std::string& v) {
            if (inlineValue) {
                // Taken as it stands, even when empty, so each branch has to judge emptiness
                // itself.
                v = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) == 0) {
                // Most likely a forgotten value followed by the next flag; a value that really
                // starts with "--" is given as flag=value.
                error = flag + " needs a value, not the flag " + args[i + 1] + " (write " + flag + "=" + args[i + 1] +
                        " for a value starting with --)";
                return false;
            } else if (i + 1 < args.size()) {
                // `i` is captured by reference, so this moves the loop past the value: for
                // "--frames 10" at 0 and 1, i becomes 1 here and the loop goes on at 2.
                v = args[++i];
            } else {
                error = flag + " needs a value";
                return false;
            }
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            if (!takesNoValue()) return false;
            out.headless = true;
        } else if (flag == "--autoplay") {
            // The mode is optional: plain --autoplay races. A following argument that is not a
            // flag is the mode (there are no other plain arguments).
            out.autoplay = true;
            // Set again each time, so a plain --autoplay after "--autoplay=idle" goes back to
            // racing.
            out.autoplayMode = AutoplayMode::Race;
            // One dash is enough here to leave the next argument alone, so "--autoplay -h" still
            // shows the help. With no mode given, `continue` skips ParseMode, which would refuse
            // the empty text; "--autoplay=" does reach it and is refused.
            if (inlineValue) v = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) v = args[++i];
            else continue;
            if (!ParseMode(v, out.autoplayMode)) {
                error = "--autoplay needs a mode (race, idle or random), not '" + v + "'";
                return false;
            }
        } else if (flag == "--level") {
            std::uint64_t n = 0;
            if (!value(v)) return false;
            // The INT_MAX limit means the cast to int below cannot change the number.
            if (!ParseUnsigned(v, INT_MAX, n) || n == 0) {
                error = "--level needs a level number from 1, not '" + v + "'";
                return false;
            }
            out.level = static_cast<int>(n);
        } else if (flag == "--input" || flag == "--record") {
            if (!value(v)) return false;
            // Reached by "--input=" or by an empty quoted argument.
            if (v.empty()) {
                error = flag + " needs a file name";
                return false;
            }
            (flag == "--input" ? out.input : out.record) = v;
        } else if (flag == "--events") {
            if (!takesNoValue()) return false;
            out.events = true;
        } else if (flag == "--trace") {
            if (!takesNoValue()) return false;
            out.trace = true;
        } else if (flag == "--stats") {
            if (!takesNoValue()) return false;
            out.stats = true;
        } else if (flag == "--offline") {
            if (!takesNoValue()) return false;
            out.offline = true;
        } else if (flag == "--config-url" || flag == "--collector-url" || flag == "--promo-url") {
            if (!value(v)) return false;
            // Only the prefix is compared, in lower case, and the rest of the address is not
            // examined. An empty value fails here too, so it needs no check of its own.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                error = flag + " needs an http:// or https:// address, not '" + v + "'";
                return false;
            }
            (flag == "--config-url" ? out.configUrl : flag == "--collector-url" ? out.collectorUrl : out.promoUrl) = v;
        } else if (flag == "--verbose") {
            if (!takesNoValue()) return false;
            out.verbose = true;
        } else if (flag == "--list-widgets") {
            if (!takesNoValue()) return false;
            out.listWidgets = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this flag, so a bad argument further along still makes the
            // whole command line fail.
            if (!takesNoValue()) return false;
            out.help = true;
        } else if (flag == "--frames") {
            std::uint64_t n = 0;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, INT_MAX, n) || n == 0) {
                error = "--frames needs a whole number from 1 to " + std::to_string(INT_MAX) + ", not '" + v + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
            // The number alone cannot tell "--frames 600" from the default of 600, hence the
            // separate mark.
            out.framesGiven = true;
        } else if (flag == "--soak") {
            std::uint64_t n = 0;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, INT_MAX, n) || n == 0) {
                error = "--soak needs a number of levels from 1 to " + std::to_string(INT_MAX) + ", not '" + v + "'";
                return false;
            }
            out.soak = static_cast<int>(n);
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            // The whole 64-bit range is allowed, 0 included, so the result goes straight into the
            // field without a cast.
            if (!ParseUnsigned(v, UINT64_MAX, out.seed)) {
                error = "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" + v + "'";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!value(v)) return false;
            // Only emptiness is judged; whether the folder exists is not looked at here.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = v;
        } else if (flag == "--store-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--store-dir needs a folder";
                return false;
            }
            out.storeDir = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = v;
        } else if (flag == "--window") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            std::uint64_t w = 0, h = 0;
            // The missing 'x' is tested first, and the sizes are compared only after both parts
            // have parsed. "1280x720" gives 1280 and 720; "1280x720x2" fails because its second
            // part is "720x2".
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), 16384, w) ||
                !ParseUnsigned(v.substr(x + 1), 16384, h) || w < 64 || h < 64) {
                error = "--window needs WIDTHxHEIGHT in pixels, each from 64 to 16384, not '" + v + "'";
                return false;
            }
            out.windowSize = std::make_pair(static_cast<int>(w), static_cast<int>(h));
        } else if (flag.rfind("-", 0) == 0) {
            // The value has been cut off by now, so "--foo=3" is reported as --foo. A lone "-"
            // ends here too.
            error = "unknown flag " + flag;
            return false;
        } else {
            error = "unexpected argument '" + flag + "'";
            return false;
        }
    }
    // Runs after the loop, so "--trace --events" is accepted just like "--events --trace".
    return CheckCombination(out, error);
}

// Ends without a newline; Help adds its own. The list is written by hand, so a flag added to Parse
// has to be added here and in Help.
std::string CommandLine::Usage() {
    return "Usage: iconrush [--headless] [--frames N] [--seed S] [--data-dir DIR] [--store-dir DIR]\n"
           "                [--autoplay [MODE]] [--level N] [--input FILE] [--record FILE] [--soak N] [--events]\n"
           "                [--trace] [--screenshot PATH] [--window WxH] [--stats] [--offline] [--config-url URL]\n"
           "                [--collector-url URL] [--promo-url URL] [--verbose] [--list-widgets] [--help]";
}

std::string CommandLine::Help() {
    // Appended to a named string: GCC 12 misreads `Usage() + "<long text>"` as overrunning the
    // temporary's short-string buffer (a false -Warray-bounds).
    std::string help = Usage();
    // The defaults named in this text, such as 600 frames and seed 1, are typed in and do not
    // follow a change to Options.
    help += "\n\n"
            "Icon Rush: race a small hero along a track of stages against computer bots.\n"
            "\n"
            "  --headless         run the game loop with no window, audio or GPU, at a fixed 1/60 s a frame\n"
            "  --frames N         stop after N frames (headless default 600; the window runs until closed)\n"
            "  --seed S           seed of the random generator (default 1); a headless run depends on seed and input only\n"
            "  --data-dir DIR     folder of the saved data (default $XDG_DATA_HOME/iconrush, else ~/.local/share/iconrush)\n"
            "  --store-dir DIR    folder of the local store, standing in for the player's store account: its key,\n"
            "                     owned packs and unacknowledged purchases (default: the data folder's name + \"-store\")\n"
            "  --autoplay [MODE]  let a scripted player tap play and steer: race (the default) races like a person,\n"
            "                     idle only taps play, random gives random stick input from the seed\n"
            "  --level N          start at normal level N with the record and tuning of a player who got there\n"
            "                     (writes that level record to the data folder)\n"
            "  --input FILE       replay the input recorded in FILE (JSON lines: frame, time, stick, tap, click)\n"
            "  --record FILE      write the run's input to FILE, for --input\n"
            "  --soak N           with --headless: play N levels back to back with autoplay (seed S, S+1, ... a\n"
            "                     level; --frames caps each level), then report results and memory on stderr;\n"
            "                     exit 1 if memory grew\n"
            "  --events           print game events on stdout, one JSON object a line (loads, game states, the race, results)\n"
            "  --trace            with --events: once per game second of a race, a sample event with every racer's\n"
            "                     name, position, form, icon count and state\n"
            "  --screenshot PATH  write a PNG of the last frame (needs the desktop window: not with --headless)\n"
            "  --window WxH       open the window at WIDTHxHEIGHT pixels for this run (the saved size is kept)\n"
            "  --stats            at exit, print the frame count and the wall-clock frame time's median, 95th and\n"
            "                     99th percentile\n"
            "  --offline          every online service unreachable: nothing goes over the network, the game runs on\n"
            "                     its built-in values\n"
            "  --config-url URL   fetch the remote configuration (a JSON object of values) from URL; fetched values\n"
            "                     are kept for 6 hours and apply from the next level\n"
            "  --collector-url URL  also post analytics events, in batches of JSON lines, to URL (they are always\n"
            "                     written to analytics.jsonl in the data folder)\n"
            "  --promo-url URL    the cross-promotion endpoint (http://host:port) the lobby's MORE GAMES panel asks\n"
            "  --verbose          log everything; without it only warnings and errors are logged\n"
            "  --list-widgets     print the keys and the names of every screen's buttons (what an input\n"
            "                     file's click takes), read from the scenes, and exit; the saved data is\n"
            "                     not touched\n"
            "  --help, -h         show this help and exit\n"
            "\n"
            "Without --headless the game opens its window (it needs a display; the message says so when there is none).\n"
            "In the window Alt+Enter or F11 toggles fullscreen; its size and fullscreen are remembered.\n"
            "Content is read from $ICONRUSH_CONTENT when set, else ../content beside the executable, else the\n"
            "source tree's content folder.\n"
            "A flag's value may not start with --; write --flag=--value for one that does.\n"
            "Exit codes: 0 done; 1 the game could not start or stopped (content, saved data, a level that does not\n"
            "load, no display for the window); 2 bad command line (also flags that do not fit together)\n"
            "or a bad input file.\n";
    return help;
}
