#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A tappable widget: a click raises onClick; a press held on it raises onPointerDown when it
// comes down and onPointerUp when it ends.
class Button final : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

private:
    void OnClick() override { onClick.Invoke(); }
    void OnPointerDown() override { onPointerDown.Invoke(); }
    void OnPointerUp() override { onPointerUp.Invoke(); }
};

}  // namespace engine
