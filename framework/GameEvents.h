#pragma once
#include <initializer_list>
#include <string_view>

// What happens in a level, told to whoever listens (the runner's --events stream, tests).
// Game code calls GameEvents::Emit at the moment something happens; with no sink set (a normal
// run) that costs one pointer test. Field values are borrowed for the call only, so emitting
// never allocates; a sink copies what it keeps.
//
//   GameEvents::Emit("icon_taken", {{"racer", "hero"}, {"form", "Hulk"}, {"count", 3}});
class GameEvents {
public:
    // One member of an event: a name and a whole number, a real number, a flag or a text.
    struct Field {
        enum class Kind { Int, Float, Bool, Text };
        Field(std::string_view n, int v) : name(n), kind(Kind::Int), i(v) {}
        Field(std::string_view n, float v) : name(n), kind(Kind::Float), f(v) {}
        Field(std::string_view n, bool v) : name(n), kind(Kind::Bool), b(v) {}
        Field(std::string_view n, std::string_view v) : name(n), kind(Kind::Text), text(v) {}
        Field(std::string_view n, const char* v) : name(n), kind(Kind::Text), text(v) {}

        std::string_view name;
        Kind kind;
        int i = 0;
        float f = 0.0f;
        bool b = false;
        std::string_view text;
    };

    // Receives every event, in the order they happen.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void OnGameEvent(std::string_view event, std::initializer_list<Field> fields) = 0;
    };

    // The sink for the run (null: nobody listens). The caller keeps it alive while it is set.
    static void SetSink(Sink* sink) { sink_ = sink; }
    static bool Listening() { return sink_ != nullptr; }
    static void Emit(std::string_view event, std::initializer_list<Field> fields = {}) {
        if (sink_) sink_->OnGameEvent(event, fields);
    }

private:
    static inline Sink* sink_ = nullptr;
};
