/*
 * Filters messages by one process-wide switch and a minimum level, then hands them to the sink or,
 * with none set, to stderr. Write applies the filter and Alert skips it; both end in Emit, and the
 * setters change the same shared state.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    LogLevel minLevel = LogLevel::Info;
    Log::Sink sink;
};

// Built on the first call, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (!state.enabled || level < state.minLevel) return;
    Emit(level, message);
}

void Log::Alert(std::string_view message) { Emit(LogLevel::Error, message); }

void Log::Emit(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    // A string_view need not end in a null, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                 static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
