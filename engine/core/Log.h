#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. One process-wide switch turns it off entirely (a shipped game runs
// silent); a sink can be swapped in to capture messages (tests) or route them elsewhere.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // An error the player's data depends on (a save that failed, a stored value that does not
    // read): written at error level even when the log is switched off or set above errors.
    static void Alert(std::string_view message);

    // Off: nothing reaches the sink, whatever its level.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Messages below this level are dropped (default: Info).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Replaces the sink; an empty sink restores the default (stderr).
    static void SetSink(Sink sink);

    static std::string_view LevelName(LogLevel level);

private:
    static void Emit(LogLevel level, std::string_view message);
};

}  // namespace engine
