#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class PlayerDataManager;

// The settings screen: music and sound switches, rate us, restore purchases. Ours beside
// them: a vibration switch, the "hold to punch" switch of the boss duel, the music and
// effects volumes (in steps of kVolumeStep %), and a close button. Open pauses the game; Close resumes it.
class UISetting : public UICanvas {
public:
    static constexpr int kVolumeStep = 10;

    engine::Handle<engine::Button> btnMusic;
    engine::Handle<engine::Text> txtMusic;
    engine::Handle<engine::Button> btnSound;
    engine::Handle<engine::Text> txtSound;
    engine::Handle<engine::Button> btnRateUs;
    engine::Handle<engine::Button> btnRestorePurchase;
    // Ours.
    engine::Handle<engine::Button> btnVibration;
    engine::Handle<engine::Text> txtVibration;
    engine::Handle<engine::Button> btnHoldToPunch;
    engine::Handle<engine::Text> txtHoldToPunch;
    engine::Handle<engine::Button> btnMusicDown, btnMusicUp;
    engine::Handle<engine::Text> txtMusicVolume;
    engine::Handle<engine::Button> btnFxDown, btnFxUp;
    engine::Handle<engine::Text> txtFxVolume;
    engine::Handle<engine::Button> btnClose;
    // The game's own store page.
    std::string storeUrl = "market://details?id=com.iconrush.game";

    // The captions from the stored settings.
    void RestoreSettings();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void ToggleHoldToPunch();
    // Adds `step` percent to the music or effects volume (kept within 0 … 100).
    void ChangeMusicVolume(int step);
    void ChangeFxVolume(int step);
    void Rate();
    // Does nothing.
    void RestorePurchase();
    void Open();
    void Close();
    // Back closes the screen the way its button does (resuming the game).
    void OnBackPressed() override;

private:
    // Start: the player data exists; hooks the buttons, then the captions.
    void Start() override;
    void ApplyVolumes() const;
    // Flips a stored switch and its caption; the new value (false without player data).
    bool Toggle(bool (PlayerDataManager::*get)() const, void (PlayerDataManager::*set)(bool),
                const engine::Handle<engine::Text>& caption);
    void ChangeVolume(int (PlayerDataManager::*get)() const, void (PlayerDataManager::*set)(int), int step);

    engine::Handle<PlayerDataManager> playerData_;
};
