#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a click flips it; `graphic` (the check mark) is drawn only while on.
class Toggle final : public Selectable {
public:
    Handle<Graphic> graphic;
    // Raised with the new state when it changes.
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    // Awake: the check mark follows the state placed in the scene.
    void Awake() override { SetIsOnWithoutNotify(isOn_); }
    void OnClick() override { SetIsOn(!isOn_); }

    bool isOn_ = true;
};

}  // namespace engine
