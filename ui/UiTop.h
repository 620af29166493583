#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The top bar of the HUD. The gold counter and the key row come with the currency display;
// the game controller shows and hides the level caption.
class UiTop : public engine::Component {
public:
    // The level caption object.
    engine::Handle<engine::GameObject> Level_Text;
};
