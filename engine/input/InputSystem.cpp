#include "engine/input/InputSystem.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

InputSystem& InputSystem::Get() { return Engine::Get().System<InputSystem>(); }

VirtualJoystick& InputSystem::Find(std::string_view name) {
    if (VirtualJoystick* found = FindExisting(name)) return *found;
    return joysticks_.emplace_back(std::string(name));
}

VirtualJoystick* InputSystem::FindExisting(std::string_view name) const {
    for (const VirtualJoystick& j : joysticks_)
        if (j.name() == name) return const_cast<VirtualJoystick*>(&j);
    return nullptr;
}

void InputSystem::Play(InputScript script) {
    script_ = std::make_unique<InputScript>(std::move(script));
    script_->Rewind();
}

void InputSystem::BeginFrame() {
    if (script_) script_->Apply(*this);
    pointer_.BeginFrame();
    submit_ = std::exchange(pendingSubmit_, false);
    back_ = std::exchange(pendingBack_, false);
}

}  // namespace engine
