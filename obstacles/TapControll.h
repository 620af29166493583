#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// The duel's tap button: every tap is a punch of the hero. The button object, its caption and
// whether it takes input are the widget state the screens draw and hit-test.
class TapControll : public engine::Component {
public:
    static constexpr const char* kCaption = "TAP TAP TAP";
    static constexpr const char* kFinishCaption = "TAP!";
    // The shortest gap between two taps of a quick tapper, seconds; holding the button with
    // "hold to punch" on punches at exactly this pace, never faster.
    static constexpr float kQuickTapSeconds = 0.15f;

    // --- Settings (the screen's widgets) ---
    engine::Handle<engine::GameObject> btnTap;
    // The text widget on the button that shows Text (none: the caption is only kept).
    engine::Handle<engine::Text> caption;

    // --- Widget state ---
    std::string Text;
    // The button takes input (it can be shown and still refuse taps).
    bool interactable = true;

    // The caption "TAP TAP TAP" (the click handler is set when the button is made).
    void Init();
    // Shows or hides the button object.
    void Show(bool b);
    // Lets the button take input, or not, without hiding it.
    void EnableTap(bool b);
    // The click handler: the hero's punch, and a punch-scale of the button.
    void Tap();

    // What the player's finger does, as the screens pass it on: a click reaches Tap only while
    // the button is shown and takes input. With "hold to punch" chosen, a press is the first
    // punch and holding it down punches on at the quick tapper's pace until the release; the
    // click that release makes is no extra punch.
    void Click();
    void Press();
    void Release();
    bool Clickable() const;
    bool Held() const { return held_; }
    // Taps handled since the button was made.
    int TapCount() const { return tapCount_; }

private:
    // Creation: the button widget's click, press and release (the window's pointer and
    // submit keys) reach Click, Press and Release.
    void Awake() override;
    // Per frame: the held button's punches; the caption widget shows Text.
    void Update() override;
    static bool HoldToPunch();

    bool held_ = false;
    int tapCount_ = 0;
    float heldFor_ = 0.0f;
};
