/*
 * Gathers what arrived between frames into one fixed state per frame. Most setters only raise a
 * pending flag or queue a click. BeginFrame lets the script and then the source add theirs, moves
 * what is pending into the values read during the frame, and shows them to the observer before a
 * held game blanks them. Sticks skip that latch: they read live, gated by two separate withholding
 * flags.
 */
#include "engine/input/InputSystem.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

InputSystem& InputSystem::Get() { return Engine::Get().System<InputSystem>(); }

VirtualJoystick& InputSystem::Find(std::string_view name) {
    if (VirtualJoystick* found = FindExisting(name)) return *found;
    VirtualJoystick& made = joysticks_.emplace_back(std::string(name));
    // SyncWithheld reaches only sticks that already exist, so one first asked for during an ad or
    // a popup has to start withheld here.
    made.SetWithheld(held_ || sticksWithheld_);
    return made;
}

void InputSystem::SetHeld(bool held) {
    held_ = held;
    SyncWithheld();
}

void InputSystem::WithholdSticks(bool withheld) {
    sticksWithheld_ = withheld;
    SyncWithheld();
}

// A held game (a full-screen ad) and an open popup each keep the sticks at 0; either is enough.
void InputSystem::SyncWithheld() {
    for (VirtualJoystick& j : joysticks_) j.SetWithheld(held_ || sticksWithheld_);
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

void InputSystem::Click(std::string_view widget) { pendingClicks_.emplace_back(widget); }

void InputSystem::BeginFrame() {
    if (script_) script_->Apply(*this);
    if (source_) source_->Feed(*this);
    pointer_.BeginFrame();
    submit_ = std::exchange(pendingSubmit_, false);
    submitReleased_ = std::exchange(pendingSubmitRelease_, false);
    back_ = std::exchange(pendingBack_, false);
    clicked_.clear();
    // With two clicks queued, the second waits for the next BeginFrame.
    if (!pendingClicks_.empty()) {
        clicked_.swap(pendingClicks_.front());
        pendingClicks_.pop_front();
    }
    if (observer_) observer_->OnFrameInput(*this);
    // Blanked after the observer has looked. The click has already left the queue, so it is
    // dropped, not delivered when the hold ends.
    if (held_) {
        submit_ = submitReleased_ = back_ = false;
        clicked_.clear();
    }
    if (!clicked_.empty() && clickHandler_) clickHandler_(clicked_);
}

}  // namespace engine
