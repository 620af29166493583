#pragma once

// Logging calls left in game code for development; in the shipped game they do nothing.
class DebugCustom {
public:
    DebugCustom() = delete;

    template <class... Values>
    static void Log(const Values&...) {}
    template <class... Values>
    static void LogError(const Values&...) {}
    template <class... Values>
    static void LogColor(const Values&...) {}
};
