#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataLevel.h"
#include "framework/MulticastAction.h"
#include "engine/core/Component.h"
#include "framework/TypeEquipment.h"
#include "framework/TypeItem.h"

class DataTexture;
class DataLuckyWheel;
struct DataRewardEndGame;

// The player's persistent record, on an object of the main scene for the whole run. The only
// code that names the player's storage keys: each operation reads or writes one preference
// entry at once (no cache apart from the level record), so every reader sees every write.
// Reads of a missing entry give the entry's default. Main thread only.
class PlayerDataManager : public engine::Component {
public:
    PlayerDataManager() = default;
    // A copy keeps the catalogue references; cache, draw lists and listeners start empty.
    PlayerDataManager(const PlayerDataManager& other);

    // Raised with the currency whose balance changed (the top bar's counters).
    MulticastAction<TypeItem> actionUITop;

    // Content catalogues, set on the object in the main scene.
    std::shared_ptr<const ::DataTexture> DataTexture;
    std::shared_ptr<const ::DataRewardEndGame> DataRewardEndGame;
    std::shared_ptr<const ::DataLuckyWheel> DataLuckyWheel;

    // The cached level record, loaded from "DataLevel" on the first call. A stored text that
    // does not read as a record gives a new record (and an error in the log) and is left as
    // it is until the next SetDataLevel.
    DataLevel& GetDataLevel();
    // Caches and stores the record, then raises the highest level reached to its level.
    void SetDataLevel(const DataLevel& record);

    // Highest level number ever stored in the record; 1 at first.
    int GetMaxLevelReached() const;
    // Never lowers the stored value.
    void SetMaxLevelReached(int currentLevel);

    // A set that fails leaves the stored value and emits no change event (the store reports why).
    int GetGold() const;
    void SetGold(int gold);
    // Adds to the balance stored in the file (read inside the write), kept within 32 bits.
    // False when the change could not be stored.
    bool AddGold(int amount);
    int GetKey() const;
    void SetKey(int key);
    bool AddKey(int amount);

    // Item `id` of category `type` is owned when its stored flag is not 0.
    bool GetUnlockSkin(TypeEquipment type, int id) const;
    // Marks the item owned and equips it.
    void SetUnlockSkin(TypeEquipment type, int id);
    // Equipped item of the category; −1 when none.
    int GetIdEquipSkin(TypeEquipment type) const;
    void SetIdEquipSkin(TypeEquipment type, int id);
    // Rewarded videos already watched towards unlocking the item.
    int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
    void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

    // Position in the end-of-level reward track, and the wins counted towards that entry.
    int GetCurrentIndexRewardEndGame() const;
    void SetCurrentIndexRewardEndGame(int index);
    int GetProcessReceiveRewardEndGame() const;
    void SetProcessReceiveRewardEndGame(int number);

    // The wheel's free spin: available while the stored value is above 0 (at first: yes).
    bool GetFreeSpin() const;
    void SetFreeSpin(bool isFree);
    // Date-time texts (DateTimeText); empty means never.
    std::string GetTimeLoginSpinFreeWheel() const;
    void SetTimeLoginSpinFreeWheel(std::string_view time);
    // Video spins left today; at first the wheel's NumberSpinDaily.
    int GetNumberWatchDailyVideo() const;
    void SetNumberWatchDailyVideo(int number);
    std::string GetTimeLoginSpinVideo() const;
    void SetTimeLoginSpinVideo(std::string_view time);
    // Wheel spins made, free or video.
    int GetNumberWatchVideoSpin() const;
    void SetNumberWatchVideoSpin(int count);
    std::string GetTimeLoginOpenGift() const;
    void SetTimeLoginOpenGift(std::string_view time);

    // On exactly when the stored value is 1 (at first: on).
    bool GetSoundSetting() const;
    void SetSoundSetting(bool isOn);
    bool GetMusicSetting() const;
    void SetMusicSetting(bool isOn);
    // "Hold to punch": holding the duel's tap button punches at a quick tapper's pace. On
    // exactly when the stored value is 1 (at first: off).
    bool GetHoldToPunch() const;
    void SetHoldToPunch(bool isOn);

    // Ours, beside the two switches: vibration ("OnVibration", on at first) and the music and
    // effects volumes in percent (100 at first; stored values are kept within 0 … 100).
    bool GetVibrationSetting() const;
    void SetVibrationSetting(bool isOn);
    int GetMusicVolume() const;
    void SetMusicVolume(int percent);
    int GetFxVolume() const;
    void SetFxVolume(int percent);

    // Ads removed exactly when the stored value is 1; removal is never undone.
    bool IsNoAds() const;
    void SetNoAds();

    int GetNumberPlay() const;
    void SetNumberPlay(int num);

    // Skin ids 1 … 12 for the bots, each once before any repeats.
    int GetIdSkinOtherPlayer();
    // Starts a new cycle of skin ids (at the end of every level).
    void ClearListIdSkin();
    // Nicknames from NameGenerator::Names, each once before any repeats, for the whole run.
    std::string GetName();

private:
    // Awake: balances stored in a form that does not read are kept under their recovery keys.
    void Awake() override;
    bool AddBalance(std::string_view key, std::string_view event, int amount);
    // Start: the balances to the event stream, once. Items given before then (a fresh
    // installation's default skill) are part of the starting state, not reported as unlocks.
    void Start() override;

    // Cached level record: empty until first requested.
    std::optional<DataLevel> dataLevel;
    // The draw lists; in memory only.
    std::vector<int> listIdSkin;
    std::vector<std::string> listNamePlayer;
    bool started_ = false;
};
