#pragma once

namespace engine {

// A subsystem the engine's frame drives (input, physics, routines, tweens, rendering).
// Systems run in ascending `order` within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After scene loads, before the fixed steps.
    virtual void BeginFrame() {}
    // After FixedUpdate of every component, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After every Update.
    virtual void AfterUpdate() {}
    // After LateUpdate and the deferred destroys.
    virtual void EndFrame() {}
};

}  // namespace engine
