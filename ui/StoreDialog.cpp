/*
 * Keeps the purchase dialog in step with the local store: each frame it asks for the product
 * awaiting an answer and opens or closes the panel when that changes. The buttons only pass the
 * answer to the store; the panel closes in a later Update, once nothing is waiting.
 */
#include "ui/StoreDialog.h"

#include "engine/ui/Modal.h"
#include "framework/GameEvents.h"
#include "platform/LocalStore.h"
#include "ui/UiHelper.h"

namespace {
// Null when the current store is of another kind; the dialog then stays closed and its buttons
// only make their sound.
platform::LocalStore* Local() { return dynamic_cast<platform::LocalStore*>(&platform::Store::Current()); }
}  // namespace

void StoreDialog::Awake() {
    if (engine::GameObject* p = panel.Get()) engine::Modal::Mark(*p);
    UiHelper::Hook(btnConfirm, [] {
        if (platform::LocalStore* store = Local()) store->Confirm();
        UiHelper::PlayButtonSound();
    });
    UiHelper::Hook(btnCancel, [] {
        if (platform::LocalStore* store = Local()) store->Cancel();
        UiHelper::PlayButtonSound();
    });
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void StoreDialog::Update() {
    const platform::LocalStore* store = Local();
    const platform::Product* waiting = store ? store->AwaitingConfirmation() : nullptr;
    // Only a change gets past this line, so the event goes out once per opening or closing.
    if ((waiting != nullptr) == shown_) return;
    shown_ = waiting != nullptr;
    if (waiting) {
        if (engine::Text* message = txtMessage.Get())
            message->text = "Buy " + waiting->metadata.localizedTitle + "\nfor " + waiting->metadata.localizedPriceString + "?";
    }
    if (engine::GameObject* p = panel.Get()) p->SetActive(shown_);
    GameEvents::Emit("screen", {{"name", "StoreDialog"}, {"state", shown_ ? "opened" : "closed"}});
}
