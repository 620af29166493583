#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A tappable widget: a click raises onClick.
class Button final : public Selectable {
public:
    UiEvent<> onClick;

private:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
