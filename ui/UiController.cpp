#include "ui/UiController.h"

#include "engine/input/InputSystem.h"
#include "ui/PopupChestKey.h"
#include "ui/UiMainLobby.h"
#include "ui/UiLose.h"
#include "ui/UiWin.h"

void UiController::Init() { engine::InputSystem::Get().Find("Movement").SetEnabled(false); }

void UiController::OpenUiLose() {
    if (::UiLose* lose = UiLose.Get()) lose->Show(true, true);
}

void UiController::OpenUiWin(int gold) {
    ::UiWin* win = UiWin.Get();
    if (!win) return;
    win->Show(true, true);
    win->Init(gold);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
    ::PopupChestKey* popup = PopupChestKey.Get();
    if (!popup) return;
    popup->Show(true, true);
    popup->Init(reward);
}

void UiController::Update() {
    if (engine::InputSystem::Get().backThisFrame()) HandleBack();
}

void UiController::HandleBack() {
    const auto& screens = transform().children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        engine::GameObject& object = (*it)->gameObject();
        auto* screen = object.GetComponent<UICanvas>();
        if (!screen || !screen->IsShow() || !object.activeInHierarchy()) continue;
        const bool flowScreen = screen == static_cast<UICanvas*>(UiMainLobby.Get()) ||
                                screen == static_cast<UICanvas*>(UiWin.Get()) ||
                                screen == static_cast<UICanvas*>(UiLose.Get());
        if (!flowScreen) screen->OnBackPressed();
        return;
    }
}

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* loading = Loading.Get()) loading->SetActive(isLoading);
}

void UiController::ActiveTutHand(bool isActive) {
    if (engine::GameObject* hand = ObjTutHand.Get()) hand->SetActive(isActive);
}
