#include "ui/UISetting.h"

#include "services/IapController.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "services/ExternalLink.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/UiHelper.h"

namespace {
const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

void SetCaption(const engine::Handle<engine::Text>& text, const std::string& caption) {
    if (engine::Text* t = text.Get()) t->text = caption;
}
}  // namespace

void UISetting::Start() {
    playerData_ = UiHelper::Data();
    UiHelper::Hook(btnMusic, [this] { ToggleMusic(); });
    UiHelper::Hook(btnSound, [this] { ToggleSound(); });
    UiHelper::Hook(btnRateUs, [this] { Rate(); });
    UiHelper::Hook(btnRestorePurchase, [this] { RestorePurchase(); });
    UiHelper::Hook(btnVibration, [this] { ToggleVibration(); });
    UiHelper::Hook(btnHoldToPunch, [this] { ToggleHoldToPunch(); });
    UiHelper::Hook(btnMusicDown, [this] { ChangeMusicVolume(-kVolumeStep); });
    UiHelper::Hook(btnMusicUp, [this] { ChangeMusicVolume(kVolumeStep); });
    UiHelper::Hook(btnFxDown, [this] { ChangeFxVolume(-kVolumeStep); });
    UiHelper::Hook(btnFxUp, [this] { ChangeFxVolume(kVolumeStep); });
    UiHelper::Hook(btnClose, [this] { Close(); });
    RestoreSettings();
}

void UISetting::RestoreSettings() {
    const PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    SetCaption(txtMusic, OnOff(data->GetMusicSetting()));
    SetCaption(txtSound, OnOff(data->GetSoundSetting()));
    SetCaption(txtVibration, OnOff(data->GetVibrationSetting()));
    SetCaption(txtHoldToPunch, OnOff(data->GetHoldToPunch()));
    SetCaption(txtMusicVolume, std::to_string(data->GetMusicVolume()) + "%");
    SetCaption(txtFxVolume, std::to_string(data->GetFxVolume()) + "%");
}

bool UISetting::Toggle(bool (PlayerDataManager::*get)() const, void (PlayerDataManager::*set)(bool),
                       const engine::Handle<engine::Text>& caption) {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return false;
    const bool v = (data->*get)();
    SetCaption(caption, OnOff(!v));
    (data->*set)(!v);
    UiHelper::PlayButtonSound();
    return !v;
}

void UISetting::ToggleMusic() {
    if (!playerData_) return;
    const bool on = Toggle(&PlayerDataManager::GetMusicSetting, &PlayerDataManager::SetMusicSetting, txtMusic);
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(on);
}

void UISetting::ToggleSound() {
    if (!playerData_) return;
    const bool on = Toggle(&PlayerDataManager::GetSoundSetting, &PlayerDataManager::SetSoundSetting, txtSound);
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(on);
}

void UISetting::ToggleVibration() {
    Toggle(&PlayerDataManager::GetVibrationSetting, &PlayerDataManager::SetVibrationSetting, txtVibration);
}

void UISetting::ToggleHoldToPunch() {
    Toggle(&PlayerDataManager::GetHoldToPunch, &PlayerDataManager::SetHoldToPunch, txtHoldToPunch);
}

void UISetting::ApplyVolumes() const {
    const PlayerDataManager* data = playerData_.Get();
    SoundManager* sound = SoundManager::Instance();
    if (data && sound) sound->SetVolumes(data->GetMusicVolume() / 100.0f, data->GetFxVolume() / 100.0f);
}

void UISetting::ChangeVolume(int (PlayerDataManager::*get)() const, void (PlayerDataManager::*set)(int), int step) {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    (data->*set)((data->*get)() + step);
    ApplyVolumes();
    RestoreSettings();
    UiHelper::PlayButtonSound();
}

void UISetting::ChangeMusicVolume(int step) {
    ChangeVolume(&PlayerDataManager::GetMusicVolume, &PlayerDataManager::SetMusicVolume, step);
}

void UISetting::ChangeFxVolume(int step) { ChangeVolume(&PlayerDataManager::GetFxVolume, &PlayerDataManager::SetFxVolume, step); }

void UISetting::Rate() { ExternalLink::Open(storeUrl); }

void UISetting::RestorePurchase() {
    if (IapController* iap = IapController::Instance())
        iap->RestoreButtonClick([](std::string_view message) {
            if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(std::string(message));
        });
    UiHelper::PlayButtonSound();
}

void UISetting::Open() {
    Show(true, true);
    RestoreSettings();
    if (GameManager* game = GameManager::Instance()) game->Pause();
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
    UiHelper::PlayButtonSound();
}

void UISetting::Close() {
    Show(false, true);
    GameManager* game = GameManager::Instance();
    if (game) game->Resume();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (level && level->isStart) engine::InputSystem::Get().Find("Joystick").SetEnabled(true);
    UiHelper::PlayButtonSound();
}

void UISetting::OnBackPressed() { Close(); }
