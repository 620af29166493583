#include "ui/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/ui/Modal.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "ui/UiHelper.h"

namespace {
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

void AdOverlay::Update() {
    const platform::HouseAdNetwork* house = House();
    SetActive(banner, house && house->bannerVisible());
    const bool showing = house && !house->showingPlacement().empty();
    engine::GameObject* layer = overlay.Get();
    if (!layer) return;
    if (!showing) {
        SetActive(overlay, false);
        secondsShown_ = -1;
        return;
    }
    if (!layer->activeSelf()) {
        if (engine::Text* title = txtTitle.Get())
            title->text = house->showingRewarded() ? "HOUSE AD\nwatch to the end for your reward" : "HOUSE AD";
        if (engine::Button* close = btnClose.Get()) close->gameObject().SetActive(true);
        layer->SetActive(true);
    }
    const int seconds = static_cast<int>(std::ceil(house->showingRemaining()));
    if (seconds != secondsShown_) {
        secondsShown_ = seconds;
        if (engine::Text* countdown = txtCountdown.Get()) countdown->text = std::to_string(seconds);
    }
}
