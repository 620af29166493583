#include "ui/UISetting.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "services/ExternalLink.h"

namespace {
const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

void SetCaption(const engine::Handle<engine::Text>& text, const std::string& caption) {
    if (engine::Text* t = text.Get()) t->text = caption;
}

void Hook(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void UISetting::Start() {
    GameManager* game = GameManager::Instance();
    playerData_ = game ? game->PlayerDataManager() : nullptr;
    Hook(btnMusic, [this] { ToggleMusic(); });
    Hook(btnSound, [this] { ToggleSound(); });
    Hook(btnRateUs, [this] { Rate(); });
    Hook(btnRestorePurchase, [this] { RestorePurchase(); });
    Hook(btnVibration, [this] { ToggleVibration(); });
    Hook(btnMusicDown, [this] { ChangeMusicVolume(-kVolumeStep); });
    Hook(btnMusicUp, [this] { ChangeMusicVolume(kVolumeStep); });
    Hook(btnFxDown, [this] { ChangeFxVolume(-kVolumeStep); });
    Hook(btnFxUp, [this] { ChangeFxVolume(kVolumeStep); });
    Hook(btnClose, [this] { Close(); });
    RestoreSettings();
}

void UISetting::RestoreSettings() {
    const PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    SetCaption(txtMusic, OnOff(data->GetMusicSetting()));
    SetCaption(txtSound, OnOff(data->GetSoundSetting()));
    SetCaption(txtVibration, OnOff(data->GetVibrationSetting()));
    SetCaption(txtMusicVolume, std::to_string(data->GetMusicVolume()) + "%");
    SetCaption(txtFxVolume, std::to_string(data->GetFxVolume()) + "%");
}

void UISetting::ToggleMusic() {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    const bool v = data->GetMusicSetting();
    SetCaption(txtMusic, OnOff(!v));
    data->SetMusicSetting(!v);
    PlayButton();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(!v);
}

void UISetting::ToggleSound() {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    const bool v = data->GetSoundSetting();
    SetCaption(txtSound, OnOff(!v));
    data->SetSoundSetting(!v);
    PlayButton();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(!v);
}

void UISetting::ToggleVibration() {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    const bool v = data->GetVibrationSetting();
    SetCaption(txtVibration, OnOff(!v));
    data->SetVibrationSetting(!v);
    PlayButton();
}

void UISetting::ApplyVolumes() const {
    const PlayerDataManager* data = playerData_.Get();
    SoundManager* sound = SoundManager::Instance();
    if (data && sound) sound->SetVolumes(data->GetMusicVolume() / 100.0f, data->GetFxVolume() / 100.0f);
}

void UISetting::ChangeMusicVolume(int step) {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    data->SetMusicVolume(data->GetMusicVolume() + step);
    ApplyVolumes();
    RestoreSettings();
    PlayButton();
}

void UISetting::ChangeFxVolume(int step) {
    PlayerDataManager* data = playerData_.Get();
    if (!data) return;
    data->SetFxVolume(data->GetFxVolume() + step);
    ApplyVolumes();
    RestoreSettings();
    PlayButton();
}

void UISetting::Rate() { ExternalLink::Open(storeUrl); }

void UISetting::RestorePurchase() {}

void UISetting::Open() {
    Show(true, true);
    RestoreSettings();
    if (GameManager* game = GameManager::Instance()) game->Pause();
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
    PlayButton();
}

void UISetting::Close() {
    Show(false, true);
    GameManager* game = GameManager::Instance();
    if (game) game->Resume();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (level && level->isStart) engine::InputSystem::Get().Find("Joystick").SetEnabled(true);
    PlayButton();
}

void UISetting::OnBackPressed() { Close(); }
