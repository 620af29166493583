#pragma once
#include <string>
#include <string_view>

// The game's one way to send analytics events. Sends only while the services have started
// (GameService::ServicesInitialized); events before that are dropped, not queued.
class Analytics {
public:
    static void SetUserProperty(std::string_view key, std::string_view value);
    // "tap_to_play"
    static void LogTapToPlay();
    // "level_win_007" for level 7: the level number zero-padded to at least three digits.
    static void LogEndGameWin(int lvl);
    // "level_lose_123"
    static void LogEndGameLose(int lvl);
    static void LogEventByName(std::string_view name);
    // "event_watch_video" with the text parameter "watch_video" = name.
    static void LogEventWatchVideo(std::string_view name);

    // "prefix" followed by lvl with at least three digits ("level_win_", 7 → "level_win_007").
    static std::string LevelEventName(std::string_view prefix, int lvl);
};
