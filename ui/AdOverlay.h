#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What the house ad network shows in the window: the banner strip along the bottom while the
// banner is up, and a full-screen ad with its countdown and a close button while a full-screen
// ad shows. Sits on an object that stays active; shows and hides the two layers.
class AdOverlay : public engine::Component {
public:
    engine::Handle<engine::GameObject> overlay;
    engine::Handle<engine::GameObject> banner;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtCountdown;
    engine::Handle<engine::Button> btnClose;

private:
    void Awake() override;
    // Per frame: the layers follow the network; texts change only when what they say does.
    void Update() override;
    // While the banner strip shows, the world is drawn above it (the main camera's view
    // starts at the strip's top), so it never hides the racers.
    void KeepViewAboveBanner(bool bannerShown) const;

    int secondsShown_ = -1;
};
