#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

// Removes its object a while after each activation: back to its pool, deactivated or
// destroyed. Used on short-lived effects.
class AutoDestructor : public engine::Component {
public:
    enum class TypeDestroy : std::int32_t { Disable = 0, PutToPool = 1, Destroy = 2 };

    // Seconds of game time after activation.
    float timeDestroy = 1.5f;
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    // Back to the pool when isPutToPool or PutToPool; else deactivated (Disable) or destroyed.
    void AutoDestroy();

private:
    // OnEnable: schedules AutoDestroy after timeDestroy seconds; OnDisable cancels it.
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine DestroyLater();

    engine::RoutineHandle schedule_;
};
