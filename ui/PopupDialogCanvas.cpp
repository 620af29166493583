#include "ui/PopupDialogCanvas.h"

#include "engine/ui/Modal.h"
#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "framework/GameEvents.h"

void PopupDialogCanvas::OnAwake() {
    if (isDestroy) return;
    // Placed hidden, the popup is not found by a search: it records itself.
    SetInstance(this);
    engine::Modal::Mark(gameObject());
    if (!isShow) Hide();
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener([this] { Hide(); });
}

void PopupDialogCanvas::Show(const std::string& txt) {
    isShow = true;
    if (engine::Text* label = text.Get()) label->text = txt;
    gameObject().SetActive(true);
    GameEvents::Emit("screen", {{"name", "PopupDialogCanvas"}, {"state", "opened"}, {"text", txt}});
}

void PopupDialogCanvas::Hide() {
    if (gameObject().IsDestroying()) return;
    const bool wasShown = isShow;
    gameObject().SetActive(false);
    isShow = false;
    // Hidden at creation too, which is no click.
    if (!wasShown) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    GameEvents::Emit("screen", {{"name", "PopupDialogCanvas"}, {"state", "closed"}});
}
