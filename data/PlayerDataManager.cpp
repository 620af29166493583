/*
 * Reads and writes the player's progress, balances, items, timers and settings as entries of
 * engine::Prefs. Item entries get their keys from ItemKey, and an undefined category yields an
 * empty key that ReadItem, WriteItem and the item setters turn into a default or no write. Balance
 * and item changes are announced through Prefs::AfterCommit, so listeners hear of stored values
 * only. The level record is one JSON text with a cached copy, and the two draw lists for bots
 * never reach storage.
 */
#include "data/PlayerDataManager.h"

#include <algorithm>
#include <cstddef>

#include "data/NameGenerator.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "framework/GameEvents.h"
#include "framework/Helper.h"
#include "framework/Skin.h"

using engine::Prefs;

namespace {

// Keys without a constant in Helper.
constexpr std::string_view kFreeSpin = "FreeSpin";
// These texts are the stored names themselves. Changing one would leave the player's existing
// entry unread, and its getter would fall back to the default.
constexpr std::string_view kTimeSpinFreeWheel = "TimeSpinFreeWheel";
constexpr std::string_view kNumberWatchDailyVideo = "NumberWatchDailyVideo";
constexpr std::string_view kTimeLoginSpinVideo = "TimeLoginSpinVideo";
constexpr std::string_view kNumberWatchVideoSpin = "NumberWatchVideoSpin";
constexpr std::string_view kTimeLoginOpenGift = "TimeLoginOpenGift";
constexpr std::string_view kNoAds = "NoAds";
constexpr std::string_view kNumberPlay = "NumberPlay";
constexpr std::string_view kOnVibration = "OnVibration";
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kFxVolume = "FxVolume";

constexpr int kNoItem = -1;

// prefix + category name (+ item id): "DataTypeSkin" "HAT" "3". Empty, with an error in the
// log, for a category value outside the enumeration; callers then read the default and write nothing.
std::string ItemKey(std::string_view prefix, TypeEquipment type) {
    if (!IsDefined(type)) {
        engine::Log::Error("PlayerDataManager: unknown item category " + std::to_string(static_cast<int>(type)) +
                           " for " + std::string(prefix));
        return {};
    }
    std::string key(prefix);
    key += ToString(type);
    return key;
}

std::string ItemKey(std::string_view prefix, TypeEquipment type, int id) {
    std::string key = ItemKey(prefix, type);
    // An empty key must stay empty: with the id appended, a bad category would give a key such as
    // "3", which passes the callers' empty checks and would be written.
    if (!key.empty()) key += std::to_string(id);
    return key;
}

int ReadItem(const std::string& key, int defaultValue) { return key.empty() ? defaultValue : Prefs::GetInt(key, defaultValue); }

void WriteItem(const std::string& key, int value) {
    if (!key.empty()) Prefs::SetInt(key, value);
}

// The change event of a balance, once the value is committed (inside a purchase's transaction:
// after its commit; never when it rolls back).
void EmitBalance(std::string_view event, int balance) {
    // The callback may run after the caller has returned, and `event` is captured as a view, not a
    // copy. The text behind it must therefore outlive the transaction; the callers here pass
    // string literals.
    Prefs::AfterCommit([event, balance] { GameEvents::Emit(event, {{"balance", balance}}); });
}

}  // namespace

// Members not listed here start from their own initialisers, so a new field that copies should
// keep has to be added to this list. started_ is false again, and the copy's own Start sets it.
PlayerDataManager::PlayerDataManager(const PlayerDataManager& other)
    : engine::Component(other),
      DataTexture(other.DataTexture),
      DataRewardEndGame(other.DataRewardEndGame),
      DataLuckyWheel(other.DataLuckyWheel) {}

// Returns the cache itself. A change made through the reference is seen by later calls but reaches
// storage only when the record is passed to SetDataLevel.
DataLevel& PlayerDataManager::GetDataLevel() {
    if (dataLevel) return *dataLevel;
    const std::string text = Prefs::GetString(Helper::DataLevel, "");
    // A missing entry and a stored empty text are treated alike: a default record, with nothing to
    // keep for recovery.
    if (text.empty()) {
        dataLevel.emplace();
        return *dataLevel;
    }
    std::string error;
    std::optional<DataLevel> record = DataLevel::FromJson(text, &error);
    if (!record) {
        // Kept under its recovery key before the next SetDataLevel replaces it.
        Prefs::KeepUnreadable(Helper::DataLevel, error + "; the game starts from a new level record");
        // The default record is cached below like a good one, so the unreadable text is parsed and
        // reported once, not on each call.
        record.emplace();
    }
    dataLevel = *record;
    return *dataLevel;
}

void PlayerDataManager::SetDataLevel(const DataLevel& record) {
    dataLevel = record;
    Prefs::SetString(Helper::DataLevel, record.ToJson());
    // Replaying an old level does no harm: with 7 stored as the highest, a record at level 5
    // leaves 7 and one at level 8 raises it to 8.
    SetMaxLevelReached(record.Level());
}

int PlayerDataManager::GetMaxLevelReached() const { return Prefs::GetInt(Helper::DataMaxLevelReached, 1); }

void PlayerDataManager::SetMaxLevelReached(int currentLevel) {
    // A missing entry reads as 1, so reaching level 1 writes nothing; level 2 makes the first
    // entry.
    if (currentLevel > GetMaxLevelReached()) Prefs::SetInt(Helper::DataMaxLevelReached, currentLevel);
}

int PlayerDataManager::GetGold() const { return Prefs::GetInt(Helper::GOLD, 0); }
void PlayerDataManager::SetGold(int gold) {
    // Setting the current amount neither writes nor emits. On a new store SetGold(0) therefore
    // creates no entry, since a missing one already reads as 0.
    if (gold == GetGold()) return;
    if (Prefs::SetInt(Helper::GOLD, gold)) EmitBalance("gold", gold);
}
bool PlayerDataManager::AddGold(int amount) { return AddBalance(Helper::GOLD, "gold", amount); }
int PlayerDataManager::GetKey() const { return Prefs::GetInt(Helper::KEY, 0); }
void PlayerDataManager::SetKey(int key) {
    if (key == GetKey()) return;
    if (Prefs::SetInt(Helper::KEY, key)) EmitBalance("keys", key);
}
bool PlayerDataManager::AddKey(int amount) { return AddBalance(Helper::KEY, "keys", amount); }

// Shared by AddGold and AddKey. `before` serves only to detect a change; the new balance is the
// one AddInt reports. With 100 stored and an amount of 50, `after` is 150 and the event carries
// 150. If the balance ends where it was, as with an amount of 0, the result is true but no event
// goes out.
bool PlayerDataManager::AddBalance(std::string_view key, std::string_view event, int amount) {
    const int before = Prefs::GetInt(key, 0);
    int32_t after = 0;
    if (!Prefs::AddInt(key, amount, &after)) return false;
    if (after != before) EmitBalance(event, after);
    return true;
}

void PlayerDataManager::Awake() {
    // Before anything is written: a balance that does not read is kept, and said so, rather
    // than overwritten by the first change.
    for (std::string_view key : {Helper::GOLD, Helper::KEY, Helper::DataMaxLevelReached}) Prefs::KeepUnreadableInt(key);
}

void PlayerDataManager::Start() {
    // Opens the unlock and equip events of SetUnlockSkin and SetIdEquipSkin. Balance events do not
    // look at this flag.
    started_ = true;
    GameEvents::Emit("gold", {{"balance", GetGold()}});
    GameEvents::Emit("keys", {{"balance", GetKey()}});
}

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
    return ReadItem(ItemKey(Helper::DataTypeSkin, type, id), 0) != 0;
}

// Stores the owned flag first and equips second, so the unlock event is queued ahead of the equip
// event.
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    const std::string key = ItemKey(Helper::DataTypeSkin, type, id);
    // A failed write stops here, so this path never equips an item whose ownership was not stored.
    if (key.empty() || !Prefs::SetInt(key, 1)) return;
    if (started_) Prefs::AfterCommit([type, id] { GameEvents::Emit("unlock", {{"kind", ToString(type)}, {"id", id}}); });
    // Writes separately and its result is not passed back: if it fails, the item is owned but the
    // category keeps its former equipped item.
    SetIdEquipSkin(type, id);
}

int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    return ReadItem(ItemKey(Helper::DataEquipSkin, type), kNoItem);
}

// The key holds the category without an id, so each category has one slot and the new id replaces
// the old. Ownership is not checked here; callers have to equip items the player owns.
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    const std::string key = ItemKey(Helper::DataEquipSkin, type);
    if (key.empty() || !Prefs::SetInt(key, id)) return;
    if (started_) Prefs::AfterCommit([type, id] { GameEvents::Emit("equip", {{"kind", ToString(type)}, {"id", id}}); });
}

int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const {
    return ReadItem(ItemKey(Helper::DataNumberWatchVideo, type, id), 0);
}

// Stores the total it is given and does not add to it, so a caller counting one more video reads
// the old number first.
void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) {
    WriteItem(ItemKey(Helper::DataNumberWatchVideo, type, id), number);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() const { return Prefs::GetInt(Helper::CurrentRewardEndGame, 0); }
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) { Prefs::SetInt(Helper::CurrentRewardEndGame, index); }
int PlayerDataManager::GetProcessReceiveRewardEndGame() const { return Prefs::GetInt(Helper::ProcessReceiveEndGame, 0); }
void PlayerDataManager::SetProcessReceiveRewardEndGame(int number) {
    Prefs::SetInt(Helper::ProcessReceiveEndGame, number);
}

bool PlayerDataManager::GetFreeSpin() const { return Prefs::GetInt(kFreeSpin, 1) > 0; }
void PlayerDataManager::SetFreeSpin(bool isFree) { Prefs::SetInt(kFreeSpin, isFree ? 1 : 0); }

std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const { return Prefs::GetString(kTimeSpinFreeWheel, ""); }
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string_view time) { Prefs::SetString(kTimeSpinFreeWheel, time); }

// The catalogue's number is only the default for a missing entry. With NumberSpinDaily at 5 and
// nothing stored the result is 5; after SetNumberWatchDailyVideo(0) it is 0 and stays so until
// another number is stored. The error is logged only when the default is needed and there is no
// catalogue to give it.
int PlayerDataManager::GetNumberWatchDailyVideo() const {
    int daily = 0;
    if (DataLuckyWheel) {
        daily = DataLuckyWheel->NumberSpinDaily;
    } else if (!Prefs::HasKey(kNumberWatchDailyVideo)) {
        engine::Log::Error("PlayerDataManager: no lucky wheel catalogue; the daily video spins read as 0");
    }
    return Prefs::GetInt(kNumberWatchDailyVideo, daily);
}

void PlayerDataManager::SetNumberWatchDailyVideo(int number) { Prefs::SetInt(kNumberWatchDailyVideo, number); }

std::string PlayerDataManager::GetTimeLoginSpinVideo() const { return Prefs::GetString(kTimeLoginSpinVideo, ""); }
void PlayerDataManager::SetTimeLoginSpinVideo(std::string_view time) { Prefs::SetString(kTimeLoginSpinVideo, time); }
int PlayerDataManager::GetNumberWatchVideoSpin() const { return Prefs::GetInt(kNumberWatchVideoSpin, 0); }
void PlayerDataManager::SetNumberWatchVideoSpin(int count) { Prefs::SetInt(kNumberWatchVideoSpin, count); }
std::string PlayerDataManager::GetTimeLoginOpenGift() const { return Prefs::GetString(kTimeLoginOpenGift, ""); }
void PlayerDataManager::SetTimeLoginOpenGift(std::string_view time) { Prefs::SetString(kTimeLoginOpenGift, time); }

bool PlayerDataManager::GetSoundSetting() const { return Prefs::GetInt(Helper::SoundSetting, 1) == 1; }
void PlayerDataManager::SetSoundSetting(bool isOn) { Prefs::SetInt(Helper::SoundSetting, isOn ? 1 : 0); }
bool PlayerDataManager::GetMusicSetting() const { return Prefs::GetInt(Helper::MusicSetting, 1) == 1; }
void PlayerDataManager::SetMusicSetting(bool isOn) { Prefs::SetInt(Helper::MusicSetting, isOn ? 1 : 0); }
bool PlayerDataManager::GetHoldToPunch() const { return Prefs::GetInt(Helper::HoldToPunchSetting, 0) == 1; }
void PlayerDataManager::SetHoldToPunch(bool isOn) { Prefs::SetInt(Helper::HoldToPunchSetting, isOn ? 1 : 0); }

bool PlayerDataManager::GetVibrationSetting() const { return Prefs::GetInt(kOnVibration, 1) == 1; }
void PlayerDataManager::SetVibrationSetting(bool isOn) { Prefs::SetInt(kOnVibration, isOn ? 1 : 0); }
// Clamped on reading as well as on writing, so an entry that did not come through the setter stays
// in range too: 140 reads as 100 and -5 as 0.
int PlayerDataManager::GetMusicVolume() const { return std::clamp(Prefs::GetInt(kMusicVolume, 100), 0, 100); }
void PlayerDataManager::SetMusicVolume(int percent) { Prefs::SetInt(kMusicVolume, std::clamp(percent, 0, 100)); }
int PlayerDataManager::GetFxVolume() const { return std::clamp(Prefs::GetInt(kFxVolume, 100), 0, 100); }
void PlayerDataManager::SetFxVolume(int percent) { Prefs::SetInt(kFxVolume, std::clamp(percent, 0, 100)); }

bool PlayerDataManager::IsNoAds() const { return Prefs::GetInt(kNoAds, 0) == 1; }
void PlayerDataManager::SetNoAds() { Prefs::SetInt(kNoAds, 1); }

int PlayerDataManager::GetNumberPlay() const { return Prefs::GetInt(kNumberPlay, 0); }
void PlayerDataManager::SetNumberPlay(int num) { Prefs::SetInt(kNumberPlay, num); }

// Draws without putting back: the list is filled when empty, one position is picked at random and
// that id is removed. From 1, 2, 3 with position 1 the result is 2, and 1 and 3 remain for later
// calls.
int PlayerDataManager::GetIdSkinOtherPlayer() {
    if (listIdSkin.empty()) {
        for (const EnumMember<Skin>& member : EnumTraits<Skin>::members) {
            // Skin::Human is kept out of the draw, so a bot is never given it from here.
            if (member.value != Skin::Human) listIdSkin.push_back(static_cast<int>(member.value));
        }
        // Gives each position the same id whatever order the enumeration declares its members in.
        std::sort(listIdSkin.begin(), listIdSkin.end());
    }
    const auto at = static_cast<std::ptrdiff_t>(engine::Random::Index(static_cast<int>(listIdSkin.size())));
    const int id = listIdSkin[static_cast<std::size_t>(at)];
    listIdSkin.erase(listIdSkin.begin() + at);
    return id;
}

// Drops the ids not yet drawn as well; the next draw refills the list, so all of them are
// available again. The nicknames are not touched.
void PlayerDataManager::ClearListIdSkin() { listIdSkin.clear(); }

std::string PlayerDataManager::GetName() {
    // Refilled only once every name has been handed out. With 154 names, the 155th call starts a
    // new round and may repeat the name given just before it.
    if (listNamePlayer.empty()) listNamePlayer.assign(NameGenerator::Names.begin(), NameGenerator::Names.end());
    const auto at = static_cast<std::ptrdiff_t>(engine::Random::Index(static_cast<int>(listNamePlayer.size())));
    // Moved out before the erase, which then removes the emptied string; the order matters because
    // erasing shifts the later names down.
    std::string name = std::move(listNamePlayer[static_cast<std::size_t>(at)]);
    listNamePlayer.erase(listNamePlayer.begin() + at);
    return name;
}
