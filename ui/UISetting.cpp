/*
 * Runs the settings screen, where a tap changes a value in the stored player data and the captions
 * follow it. Start looks up that data and hooks the buttons; without the data, switches and
 * volumes stay as they are. Music, sound and volume changes are also passed on to SoundManager.
 * Open and Close belong together: Open pauses the game and turns the Joystick input off, Close
 * resumes it and turns the input back on only in a started level.
 */
#include "ui/UISetting.h"

#include "services/IapController.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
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

// A switch reads at a glance: ON on the positive green, OFF on a plain grey.
void ShowSwitch(const engine::Handle<engine::Text>& text, bool on) {
    SetCaption(text, OnOff(on));
    engine::Text* t = text.Get();
    // The coloured face is the Image on the caption's parent object; without a parent or an Image
    // only the text changes.
    const engine::Transform* button = t ? t->transform().parent() : nullptr;
    if (auto* face = button ? button->gameObject().GetComponent<engine::Image>() : nullptr)
        face->color = on ? engine::Color(0.247f, 0.725f, 0.314f, 1.0f) : engine::Color(0.43f, 0.46f, 0.51f, 1.0f);
}
}  // namespace

void UISetting::Start() {
    // Fetched before the captions are filled, since RestoreSettings reads through this handle and
    // returns early while it is empty.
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
    ShowSwitch(txtMusic, data->GetMusicSetting());
    ShowSwitch(txtSound, data->GetSoundSetting());
    ShowSwitch(txtVibration, data->GetVibrationSetting());
    ShowSwitch(txtHoldToPunch, data->GetHoldToPunch());
    SetCaption(txtMusicVolume, std::to_string(data->GetMusicVolume()) + "%");
    SetCaption(txtFxVolume, std::to_string(data->GetFxVolume()) + "%");
}

// The getter and setter come in as member pointers, so all four switches share this path. A stored
// true is shown as OFF, written as false, and false is returned. Missing player data gives false
// too, so a caller that uses the result must check playerData_ first.
bool UISetting::Toggle(bool (PlayerDataManager::*get)() const, void (PlayerDataManager::*set)(bool),
                       const engine::Handle<engine::Text>& caption) {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return false;
    const bool v = (data->*get)();
    ShowSwitch(caption, !v);
    (data->*set)(!v);
    UiHelper::PlayButtonSound();
    return !v;
}

void UISetting::ToggleMusic() {
    // Without this check, the false that Toggle returns for missing player data would reach
    // SoundManager as "music off".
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
    // The result is dropped, so no check of playerData_ is needed before the call.
    Toggle(&PlayerDataManager::GetVibrationSetting, &PlayerDataManager::SetVibrationSetting, txtVibration);
}

void UISetting::ToggleHoldToPunch() {
    Toggle(&PlayerDataManager::GetHoldToPunch, &PlayerDataManager::SetHoldToPunch, txtHoldToPunch);
}

void UISetting::ApplyVolumes() const {
    const PlayerDataManager* data = playerData_.Get();
    SoundManager* sound = SoundManager::Instance();
    // Stored percents become fractions, 70 giving 0.7. Both volumes are sent together, so changing
    // one sends the other again unchanged.
    if (data && sound) sound->SetVolumes(data->GetMusicVolume() / 100.0f, data->GetFxVolume() / 100.0f);
}

// From 70, a step of -10 hands 60 to the setter. The range is not checked here, so the caption is
// read back from the stored value and not taken from the sum.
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
    // The dialog is looked up when the message arrives, not when the button is tapped. Without an
    // IapController only the click sounds.
    if (IapController* iap = IapController::Instance())
        iap->RestoreButtonClick([](std::string_view message) {
            if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(std::string(message));
        });
    UiHelper::PlayButtonSound();
}

void UISetting::Open() {
    Show(true, true);
    // Refreshed at each opening, because the stored values may have changed while the screen was
    // hidden.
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
    // Open turned the input off whatever the level's state, so it must not come back on before the
    // race has started.
    if (level && level->isStart) engine::InputSystem::Get().Find("Joystick").SetEnabled(true);
    UiHelper::PlayButtonSound();
}

// The base version would only hide the screen, leaving the game paused and the Joystick input off.
void UISetting::OnBackPressed() { Close(); }
