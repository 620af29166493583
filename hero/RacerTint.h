#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The plain figure in other clothes: each bot wears one of a few cosmetic looks of the plain
// model (shirt, trousers, hair and skin), so every racer is told apart before anyone takes an
// icon. The looks are soft everyday colours, never a form's: a tinted bot still reads as the
// plain form it is.
class RacerTint {
public:
    struct Look {
        engine::Color shirt, trousers, hair, skin;
    };
    static constexpr int kLooks = 6;

    RacerTint() = delete;
    // Look `index` (taken round the list).
    static const Look& LookAt(int index);
    // Dresses the plain model (its parts under `plainModel`) in look `index`: each part draws a
    // recoloured copy of its mesh; the shirt loses its body texture for the look's colour.
    static void Apply(engine::GameObject& plainModel, int index);
};
