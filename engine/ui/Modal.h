#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Marks a widget subtree as modal (a popup). While shown, the front-most modal subtree in the
// drawing order is drawn over every other widget and takes all input: nothing outside it can
// be pressed, clicked by name or submitted, and the virtual sticks are withheld until it
// closes.
class Modal final : public Component {
public:
    // Marks `object` modal (once; marking it again changes nothing).
    static void Mark(GameObject& object) {
        if (!object.GetComponent<Modal>()) object.AddComponent<Modal>();
    }
};

}  // namespace engine
