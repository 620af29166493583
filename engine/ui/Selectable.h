#pragma once
#include "engine/core/Component.h"

namespace engine {

// Base of the widgets a tap carries out (buttons, toggles). A press on the widget's
// rectangle (or a child graphic) followed by a release on it, without dragging a scroll view,
// is a click. Widgets that care how long they are held also hear the press come down and go
// up: down when it lands on them (or submit goes down on them), up when it is let go anywhere
// or turns into a drag, after the click a release over them makes.
class Selectable : public Component {
public:
    // A widget that is not interactable takes presses (nothing behind it gets them) but does
    // nothing, and is drawn dimmed.
    bool interactable = true;
    // Space, Enter or a controller's A click the front-most shown widget marked so (the
    // screen's main action: play, collect, retry, the finale's tap button).
    bool submit = false;

    // Enabled, on an object active in the hierarchy, and interactable.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Carries out a click when interactable; false otherwise.
    bool Click() {
        if (!IsInteractable()) return false;
        OnClick();
        return true;
    }
    // A press came down on the widget (only when interactable).
    void PointerDown() {
        if (IsInteractable()) OnPointerDown();
    }
    // The press that came down on it ended (whatever the widget has become since).
    void PointerUp() { OnPointerUp(); }

private:
    virtual void OnClick() = 0;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};

}  // namespace engine
