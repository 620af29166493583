#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/SystemOrder.h"

namespace engine {

// A subsystem the engine's frame drives (input, physics, routines, tweens, rendering). A system
// names the phases of the frame it works in (SystemOrder), and the engine calls Run for each
// of them as the frame reaches it.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual std::span<const SystemOrder> phases() const = 0;
    virtual void Run(SystemOrder phase) = 0;
    // Gives back memory kept for reuse that nothing holds now. Called after a scene's objects
    // are gone, before the next scene loads: a load may take it again, a running level not.
    virtual void Trim() {}
};

// Base of a system that works in the given phases:
//   class TweenRunner final : public SystemIn<SystemOrder::Tweens> { ... };
template <SystemOrder... Phases>
class SystemIn : public EngineSystem {
public:
    std::span<const SystemOrder> phases() const final { return kPhases; }

private:
    static constexpr SystemOrder kPhases[] = {Phases...};
};

// The systems an engine is built with, one factory each (the application's registration list
// carries them).
using SystemFactory = std::unique_ptr<EngineSystem> (*)();
using SystemList = std::vector<SystemFactory>;

}  // namespace engine
