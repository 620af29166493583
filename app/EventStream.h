#pragma once
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

// Game events as JSON lines ({"event": "scene_loaded", "frame": 0, ...}) for --events; silent
// when no stream is given. Later systems add their events through Emit.
class EventStream {
public:
    explicit EventStream(std::ostream* out = nullptr) : out_(out) {}

    bool enabled() const { return out_ != nullptr; }
    // One line: "event" and "frame" (Time::frameCount) first, then `fields` in their order.
    void Emit(std::string_view event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

private:
    std::ostream* out_;
};
