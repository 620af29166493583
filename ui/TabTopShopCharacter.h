#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/TypeTabShopCharacter.h"

class ShopCharacter;

// A top tab button of the character shop: opens the content tab of its index.
class TabTopShopCharacter : public engine::Component {
public:
    TypeTabShopCharacter type = TypeTabShopCharacter::SKIN;
    engine::Handle<engine::Button> btnTab;
    // Sprite 0 active, sprite 1 inactive.
    std::vector<std::string> listSprStateTabs;
    engine::Handle<engine::Image> imgButton;
    engine::Handle<ShopCharacter> shopController;

    void Init(ShopCharacter& shop);
    void ActiveTab();
    void DisableTab();
    void OnClickBtnTab();
    bool IsActiveTab() const { return isActiveTab_; }

private:
    // Awake: the tab button opens the tab.
    void Awake() override;
    void ShowState(std::size_t sprite);

    bool isActiveTab_ = false;
};
