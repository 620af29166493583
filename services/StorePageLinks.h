#pragma once
#include <string>

#include "engine/core/Component.h"

// On the main scene: how a desktop opens store links. The game's own rating link and the
// promoted apps' links are store addresses ("market://details?id=PACKAGE") that only a phone
// opens; on the desktop they become the store's web page for the package, made from this
// pattern ("{id}" stands for the package).
class StorePageLinks : public engine::Component {
public:
    std::string webPagePattern = "https://play.google.com/store/apps/details?id={id}";

private:
    // Awake: the pattern applies to every link opened from now on; OnDestroy: no longer.
    void Awake() override;
    void OnDestroy() override;
};
