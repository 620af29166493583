/*
 * Runs the star-rating popup from creation to close. OnAwake hides it and hooks the two closing
 * buttons, and Start hooks the stars. A star click stores the rating in star and repaints the row;
 * Hide, the confirm button, reads star to decide whether to close and whether to open the store
 * link. Later closes without looking at star.
 */
#include "ui/PopupRateGame.h"

#include "ui/UiSprites.h"

#include "engine/ui/Modal.h"
#include "engine/core/GameObject.h"
#include "framework/GameEvents.h"
#include "services/ExternalLink.h"
#include "services/TamberConfig.h"
#include "ui/UiHelper.h"

void PopupRateGame::OnAwake() {
    if (isDestroy) return;
    // Placed hidden, the popup is not found by a search: it records itself.
    SetInstance(this);
    engine::Modal::Mark(gameObject());
    // Hidden directly: Hide is the confirm button, which keeps the popup open without a rating.
    if (!isShow) gameObject().SetActive(false);
    UiHelper::Hook(btnConfirm, [this] { Hide(); });
    UiHelper::Hook(btnLater, [this] { Later(); });
}

void PopupRateGame::Start() {
    for (std::size_t i = 0; i < listBtnStar.size(); ++i) {
        // Captured by value, so every listener keeps its own rating: the button at index 0 gives
        // 1, the one at index 4 gives 5.
        const int stars = static_cast<int>(i) + 1;
        UiHelper::Hook(listBtnStar[i], [this, stars] { OnClickStar(stars); });
    }
    star = 0;
    PaintStars();
}

void PopupRateGame::Show() {
    isShow = true;
    gameObject().SetActive(true);
    GameEvents::Emit("screen", {{"name", "PopupRateGame"}, {"state", "opened"}});
}

void PopupRateGame::OnClickStar(int index) {
    star = index;
    PaintStars();
    UiHelper::PlayButtonSound();
}

void PopupRateGame::PaintStars() {
    // With star at 3, images 0 to 2 get the full picture and the rest the empty one.
    for (std::size_t i = 0; i < listImgStar.size(); ++i)
        if (engine::Image* image = listImgStar[i].Get())
            UiSprites::Apply(*image, listSprStar[static_cast<int>(i) < star ? 1 : 0]);
}

void PopupRateGame::Later() {
    if (gameObject().IsDestroying()) return;
    UiHelper::PlayButtonSound();
    gameObject().SetActive(false);
    GameEvents::Emit("screen", {{"name", "PopupRateGame"}, {"state", "closed"}, {"stars", 0}});
}

void PopupRateGame::Hide() {
    // Without a rating the confirm click ends here, with no sound and no event.
    if (star <= 0) return;
    if (star == 5) ExternalLink::Open(TamberConfig::OPEN_LINK_RATE);
    if (gameObject().IsDestroying()) return;
    UiHelper::PlayButtonSound();
    gameObject().SetActive(false);
    GameEvents::Emit("screen", {{"name", "PopupRateGame"}, {"state", "closed"}, {"stars", star}});
}
