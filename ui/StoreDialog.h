#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The local store's purchase sheet: while the store waits for the player's answer, a dialog
// names the product and its price with a buy and a cancel button. Sits on an object that stays
// active; shows and hides its panel.
class StoreDialog : public engine::Component {
public:
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> txtMessage;
    engine::Handle<engine::Button> btnConfirm;
    engine::Handle<engine::Button> btnCancel;

private:
    void Awake() override;
    // Per frame: the panel follows the store's waiting purchase.
    void Update() override;

    bool shown_ = false;
};
