#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputObserver.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/input/Pointer.h"
#include "engine/input/Rumbler.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

// The input of a frame: the named virtual sticks, the tap pointer, widget clicks by name and an
// optional script. First of all systems at the start of each frame it runs the script's due
// steps, asks the source, latches the pointer, hands the frame's click to the click handler and
// shows the result to the observer. Platform sources (the desktop client's mouse, touch, keys,
// controllers) feed the same objects through their setters, before the frame or during it.
class InputSystem final : public SystemIn<SystemOrder::Input> {
public:
    // The input of the running engine, created on first use.
    static InputSystem& Get();

    // The stick with this name (names are case-sensitive), made on first use.
    VirtualJoystick& Find(std::string_view name);
    // Null when no stick of that name was made yet.
    VirtualJoystick* FindExisting(std::string_view name) const;
    // Withholds every stick, those made later too (a popup holds the input), or gives them back.
    void WithholdSticks(bool withheld);
    bool sticksWithheld() const { return sticksWithheld_; }

    Pointer& pointer() { return pointer_; }
    const Pointer& pointer() const { return pointer_; }

    // Plays `script` from its first step (replacing any script playing); Stop drops it.
    void Play(InputScript script);
    void StopScript() { script_.reset(); }
    const InputScript* script() const { return script_.get(); }

    // The two device buttons besides the pointer, latched per frame like it: submit (Space,
    // Enter, a controller's A) clicks a screen's main button, and its release lets go of it
    // (a button held down with submit); back (Esc, a controller's B) closes the front-most
    // screen.
    void PressSubmit() { pendingSubmit_ = true; }
    void ReleaseSubmit() { pendingSubmitRelease_ = true; }
    void PressBack() { pendingBack_ = true; }
    bool submitThisFrame() const { return submit_; }
    bool submitReleasedThisFrame() const { return submitReleased_; }
    bool backThisFrame() const { return back_; }

    // The one source asked at every frame start (null: none); the caller keeps it alive.
    void SetSource(InputSource* source) { source_ = source; }
    // Shown each frame's input once it is complete (null: none); the caller keeps it alive.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

    // What rumbles when the game asks (null: nothing, as headless); the caller keeps it alive.
    void SetRumbler(Rumbler* rumbler) { rumbler_ = rumbler; }
    // Handed to the rumbler, if any.
    void Rumble(float strength, float seconds) {
        if (rumbler_) rumbler_->Rumble(strength, seconds);
    }

    // A tap on the widget of that name. Clicks are handed on one a frame, in the order given,
    // at the start of the next frame that begins (a person taps one thing at a time).
    void Click(std::string_view widget);
    // The widget clicked in this frame; empty when none.
    const std::string& clickedThisFrame() const { return clicked_; }
    // Carries clicks out (the screens, by widget name); without one a click only shows in
    // clickedThisFrame.
    void SetClickHandler(std::function<void(std::string_view widget)> handler) { clickHandler_ = std::move(handler); }

    // Held (a full-screen ad covers the game): the sticks read 0 and the frames' submit, back
    // and clicks reach nobody, though the observer still sees what the player did. The pointer
    // goes on: what covers the game is tapped with it.
    void SetHeld(bool held);
    bool held() const { return held_; }

    void BeginFrame();
    void Run(SystemOrder) override { BeginFrame(); }

private:
    // The sticks read 0 while the game is held or a popup withholds them.
    void SyncWithheld();
    std::deque<VirtualJoystick> joysticks_;  // a deque keeps handed-out references valid
    Pointer pointer_;
    std::unique_ptr<InputScript> script_;
    bool sticksWithheld_ = false;
    Rumbler* rumbler_ = nullptr;
    bool pendingSubmit_ = false;
    bool pendingSubmitRelease_ = false;
    bool pendingBack_ = false;
    bool submit_ = false;
    bool submitReleased_ = false;
    bool back_ = false;
    bool held_ = false;
    InputSource* source_ = nullptr;
    InputObserver* observer_ = nullptr;
    std::deque<std::string> pendingClicks_;
    std::string clicked_;
    std::function<void(std::string_view)> clickHandler_;
};

}  // namespace engine
