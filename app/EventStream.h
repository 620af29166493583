#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/GameEvents.h"

// Game events as JSON lines ({"event": "scene_loaded", "frame": 0, ...}) for --events; silent
// when no stream is given. The app emits its own events through Emit; the game's reach it as
// the GameEvents sink while the stream is alive.
class EventStream : public GameEvents::Sink {
public:
    // `onWriteFailed` hears once, with the reason, that a line could not be written (a full
    // disk, a closed standard output): the stream is then silent, and a run whose events are
    // lost must not pass for one that had none.
    explicit EventStream(std::ostream* out = nullptr, std::function<void(const std::string&)> onWriteFailed = {});
    ~EventStream() override;
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    bool enabled() const { return out_ != nullptr; }
    // A line could not be written: every later one is dropped.
    bool failed() const { return failed_; }
    // One line: "event" and "frame" (Time::frameCount) first, then `fields` in their order.
    void Emit(std::string_view event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

private:
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override;

    std::ostream* out_;
    std::function<void(const std::string&)> onWriteFailed_;
    bool failed_ = false;
};
