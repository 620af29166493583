#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/IdPack.h"

// One pack's buy button in the pack shop: the gold it adds and its price.
class ElementPackIap : public engine::Component {
public:
    engine::Handle<engine::Text> txtAmount;
    engine::Handle<engine::Button> btnBuy;
    engine::Handle<engine::Text> txtPrice;
    IdPack id = IdPack::NONE;

    // The amount of a gold pack ("+1000", the first gift's), the price; a no-ads pack the
    // player owns cannot be bought again.
    void Init();
    void OnClickBtnBuy();
    // A no-ads pack bought: its button (this one) cannot be used any more.
    void OnPurchaseSucess(IdPack pack, bool isSuccess);

private:
    // Creation: the buy button buys.
    void Awake() override;
};
