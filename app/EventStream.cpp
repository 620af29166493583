/*
 * Writes each event as one flushed JSON line until a write fails. The game's events enter through
 * OnGameEvent, which packs their typed fields into an object for Emit, where the app's own events
 * go directly.
 */
#include "app/EventStream.h"

#include "engine/core/Time.h"

EventStream::EventStream(std::ostream* out, std::function<void(const std::string&)> onWriteFailed)
    : out_(out), onWriteFailed_(std::move(onWriteFailed)) {
    if (out_) GameEvents::SetSink(this);
}

EventStream::~EventStream() {
    if (out_) GameEvents::SetSink(nullptr);
}

void EventStream::Emit(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!out_ || failed_) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = engine::Time::frameCount;
    // A field named "event" or "frame" replaces the value set above but keeps its place in front.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    *out_ << line.dump() << '\n';
    // Brings a buffered write error out now, so the message below names the right event.
    out_->flush();
    if (*out_) return;
    // Set before the callback runs, so an Emit from inside it returns at once.
    failed_ = true;
    if (onWriteFailed_) onWriteFailed_("cannot write the event stream (--events): event \"" + std::string(event) +
                                       "\" at frame " + std::to_string(engine::Time::frameCount) + " is lost");
}

void EventStream::OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) {
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    for (const GameEvents::Field& field : fields) {
        auto& slot = members[std::string(field.name)];
        switch (field.kind) {
            case GameEvents::Field::Kind::Int: slot = field.i; break;
            case GameEvents::Field::Kind::Float: slot = field.f; break;
            case GameEvents::Field::Kind::Bool: slot = field.b; break;
            case GameEvents::Field::Kind::Text: slot = std::string(field.text); break;
        }
    }
    Emit(event, members);
}
