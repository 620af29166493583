#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// One page dot under the character shop's content tabs.
class ElementTabBottom : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    // Sprite 0 for the page shown, sprite 1 for the others.
    std::vector<std::string> listSprTab;

    void Setup(bool isActiveTab);
    // Whether the dot marks the page in view.
    bool IsActiveTab() const { return isActiveTab_; }

private:
    bool isActiveTab_ = false;
};
