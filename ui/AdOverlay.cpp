/*
 * Mirrors the house ad network's state onto the screen: the banner strip, the full-screen ad layer
 * with its countdown, and the main camera's viewport. Update polls the network and mostly writes
 * only what has changed. The close button works the other way: it asks the network to close the
 * ad, and the layer hides once an Update finds no placement showing.
 */
#include "ui/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "ui/UiHelper.h"

namespace {
// Null when the current network is of another type; Update then treats it as no banner and no ad.
platform::HouseAdNetwork* House() { return dynamic_cast<platform::HouseAdNetwork*>(&platform::AdNetwork::Current()); }

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    engine::GameObject* o = object.Get();
    if (o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void AdOverlay::Awake() {
    // The full-screen ad holds all input while it shows; the banner strip does not.
    if (engine::GameObject* layer = overlay.Get()) engine::Modal::Mark(*layer);
    UiHelper::Hook(btnClose, [] {
        if (platform::HouseAdNetwork* house = House()) house->CloseShowing();
    });
}

// A strip 100 units high at scale 1.5 on a 1000-pixel-high screen gives a share of 0.15, so the
// view starts at 0.15 and is 0.85 high. Without a banner the share stays 0, which restores the
// full view.
void AdOverlay::KeepViewAboveBanner(bool bannerShown) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    float share = 0.0f;
    const engine::GameObject* strip = banner.Get();
    if (bannerShown && strip) {
        // The root canvas scales the strip's height to the window.
        const engine::Canvas* root = nullptr;
        // No early exit: the last canvas found is the outermost one.
        for (const engine::Transform* t = &strip->transform(); t; t = t->parent())
            if (const auto* c = t->gameObject().GetComponent<engine::Canvas>()) root = c;
        const auto* rect = strip->GetComponent<engine::RectTransform>();
        const engine::Vec2 screen = engine::UiSystem::Get().screenSize();
        if (root && rect && screen.y > 0.0f)
            share = std::clamp(rect->size().y * root->ScaleFactorFor(screen) / screen.y, 0.0f, 0.5f);
    }
    const engine::Vec4 view(0.0f, share, 1.0f, 1.0f - share);
    if (camera->rect != view) camera->rect = view;
}

void AdOverlay::Update() {
    const platform::HouseAdNetwork* house = House();
    SetActive(banner, house && house->bannerVisible());
    KeepViewAboveBanner(house && house->bannerVisible());
    const bool showing = house && !house->showingPlacement().empty();
    engine::GameObject* layer = overlay.Get();
    if (!layer) return;
    if (!showing) {
        SetActive(overlay, false);
        // Forces the next ad to write its countdown, even if it starts on the number last shown.
        secondsShown_ = -1;
        return;
    }
    if (!layer->activeSelf()) {
        if (engine::Text* title = txtTitle.Get())
            title->text = house->showingRewarded() ? "HOUSE AD\nwatch to the end for your reward" : "HOUSE AD";
        if (engine::Button* close = btnClose.Get()) close->gameObject().SetActive(true);
        layer->SetActive(true);
    }
    // Rounds up, so 4.2 seconds left reads 5.
    const int seconds = static_cast<int>(std::ceil(house->showingRemaining()));
    if (seconds != secondsShown_) {
        secondsShown_ = seconds;
        if (engine::Text* countdown = txtCountdown.Get()) countdown->text = std::to_string(seconds);
    }
}
