#include "app/EventStream.h"

#include "engine/core/Time.h"

void EventStream::Emit(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = engine::Time::frameCount;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    *out_ << line.dump() << '\n';
    out_->flush();
}
