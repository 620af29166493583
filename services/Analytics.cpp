/*
 * Passes game events and user properties on to the platform's analytics service. Each call looks
 * the service up afresh through Service() and is silently dropped, not queued, until GameService
 * reports its services initialized or while no analytics service exists.
 */
#include "services/Analytics.h"

#include <cstdio>

#include "platform/AnalyticsService.h"
#include "services/GameService.h"

namespace {
platform::AnalyticsService* Service() {
    const GameService* services = GameService::Instance();
    if (!services || !services->ServicesInitialized) return nullptr;
    return platform::AnalyticsService::Current();
}
}  // namespace

std::string Analytics::LevelEventName(std::string_view prefix, int lvl) {
    char digits[16];
    // Sign first, then the zero-padded magnitude (-7 → "-007").
    const long long value = lvl;
    // Widening to long long first lets the lowest int be negated without overflow. The zeros pad
    // to three digits but cut nothing: 7 gives "007" and 1234 stays "1234".
    std::snprintf(digits, sizeof digits, "%s%03lld", value < 0 ? "-" : "", value < 0 ? -value : value);
    return std::string(prefix) + digits;
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (auto* service = Service()) service->SetUserProperty(key, value);
}

void Analytics::LogTapToPlay() { LogEventByName("tap_to_play"); }

void Analytics::LogEndGameWin(int lvl) {
    if (auto* service = Service()) service->LogEvent(LevelEventName("level_win_", lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    if (auto* service = Service()) service->LogEvent(LevelEventName("level_lose_", lvl));
}

void Analytics::LogEventByName(std::string_view name) {
    if (auto* service = Service()) service->LogEvent(name);
}

void Analytics::LogEventWatchVideo(std::string_view name) {
    if (auto* service = Service()) service->LogEvent("event_watch_video", "watch_video", name);
}
