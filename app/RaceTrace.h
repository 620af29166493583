#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class LevelManager;

// --trace: while a race runs, once per game second, a `sample` event with every racer's name,
// position, form, icon count and state; and once when a race starts, a `track` event with the
// bounds its racers must stay in. Lives in the persistent scene; measures, changes nothing.
class RaceTrace : public engine::Component {
public:
    using Emitter = std::function<void(std::string_view event, const nlohmann::ordered_json& fields)>;
    Emitter emit;

    static constexpr float kSampleSeconds = 1.0f;

private:
    // Update: after the racers' own updates of the frame have run or not, in the frame's order.
    void Update() override;
    void Sample(const LevelManager& level) const;

    const LevelManager* level_ = nullptr;  // the race being traced; compared, never read through
    bool racing_ = false;
    float sinceSample_ = 0.0f;
};
