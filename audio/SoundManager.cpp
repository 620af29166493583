/*
 * Plays the game's music and sounds through audio channels set in the scene, with clips taken from
 * SoundData. Music goes through one channel whose volume is moved by a single fade at a time,
 * always towards bgVol. Interface sounds share a channel that is muted when effects are off, while
 * the named action channels are not muted and ask the stored setting before they start. Start must
 * load the volumes before it applies the switches, because the switches read them. A missing
 * channel, clip set or player data is tolerated, but an enumeration value without a sound mostly
 * throws.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "audio/SoundData.h"
#include "data/PlayerDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"

namespace {
constexpr float kMusicFadeSeconds = 1.0f;
// Deep enough to hear the punch, short enough that the music never seems to stop.
constexpr float kDuckDb = 6.0f;
constexpr float kDuckSeconds = 0.45f;

// Gives the number behind an enumeration value, for the exception messages.
template <class E>
std::string ValueText(E value) {
    return std::to_string(static_cast<int>(value));
}

// The clip at `index`, or null outside the list.
SoundData::Clip At(const std::vector<SoundData::Clip>& clips, int index) {
    // The sign is checked before the cast to an unsigned index. In a list of 3, indices 0 to 2
    // give a clip, and -1 or 3 gives null.
    return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)] : nullptr;
}

// Null when there is no game manager; callers then treat sound and music as on.
const PlayerDataManager* PlayerData() {
    const GameManager* game = GameManager::Instance();
    return game ? game->PlayerDataManager() : nullptr;
}
}  // namespace

void SoundManager::Start() {
    const PlayerDataManager* data = PlayerData();
    // Stored volumes run from 0 to 100, so 80 becomes 0.8. This comes before the two switches,
    // which copy these volumes to the channels. Without player data both stay at 1.
    if (data) SetVolumes(data->GetMusicVolume() / 100.0f, data->GetFxVolume() / 100.0f);
    SettingFxSound(data ? data->GetSoundSetting() : true);
    SettingMusic(data ? data->GetMusicSetting() : true);
    isPlayFootStep = false;
}

bool SoundManager::SoundOn() const {
    const PlayerDataManager* data = PlayerData();
    return !data || data->GetSoundSetting();
}

void SoundManager::SettingFxSound(bool on) {
    for (engine::AudioSource* source : {fxSound.Get(), fxSoundFootStep.Get()}) {
        if (!source) continue;
        // Both values matter: SetVolumes reads `mute` to learn whether effects are on, and
        // PlayFxSound copies `volume` to channels outside this pair.
        source->volume = on ? fxVolume_ : 0.0f;
        source->mute = !on;
    }
}

void SoundManager::SetVolumes(float music, float fx) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    fxVolume_ = std::clamp(fx, 0.0f, 1.0f);
    // A muted channel is left alone, or a change of volume would switch it back on; the new value
    // waits for the next switch. The interface channel's mute answers for the footsteps as well.
    if (engine::AudioSource* source = fxSound.Get(); source && !source->mute) SettingFxSound(true);
    if (engine::AudioSource* music = bgMusic.Get(); music && !music->mute) SettingMusic(true);
}

void SoundManager::SettingMusic(bool on) {
    // bgVol is set even without a music channel, since PlayBGM takes it as the target of its fade.
    bgVol = on ? musicVolume_ : 0.0f;
    if (engine::AudioSource* music = bgMusic.Get()) {
        music->volume = bgVol;
        music->mute = !on;
    }
}

void SoundManager::PlayBGM(int index) {
    const ::SoundData* data = soundData.Get();
    // A bad index is only logged and the current music goes on, unlike the enumeration overloads
    // that throw.
    if (!data || index < 0 || index >= static_cast<int>(data->AudioBgs.size())) {
        engine::Log::Warning("SoundManager: no background track " + std::to_string(index));
        return;
    }
    PlayBGM(data->AudioBgs[static_cast<std::size_t>(index)]);
}

void SoundManager::PlayBGM(std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* music = bgMusic.Get();
    if (!music) return;
    music->loop = true;
    music->clip = std::move(clip);
    // Silenced before the clip starts, so that the fade begins at 0 and the track does not open
    // with a burst at the old volume.
    music->volume = 0.0f;
    // The old fade has to end first, or two tweens would write the same volume. It may also be a
    // fade-out that stops the channel when it completes.
    musicFade_.Kill();
    // The tween holds a handle, not the raw pointer, and tests it on each use, because the channel
    // may be gone before the fade ends.
    engine::Handle<engine::AudioSource> target(music);
    musicFade_ = engine::Tweens::Float([target] { return target ? target->volume : 0.0f; },
                                       [target](float v) {
                                           if (target) target->volume = v;
                                       },
                                       bgVol, kMusicFadeSeconds)
                     .SetLink(gameObject());
    // A null clip is stored but not played.
    if (music->clip) music->Play();
    // A race ends in the duel: its music is made ready while the race runs.
    const ::SoundData* data = soundData.Get();
    // Any track other than the lobby music counts as a race here, so the duel clip is prepared for
    // it.
    if (data && data->AudioDuel && music->clip != data->AudioLobby) music->Prepare(data->AudioDuel);
}

void SoundManager::PlayDuelMusic() {
    const ::SoundData* data = soundData.Get();
    // Without a duel clip the current music simply goes on.
    if (data && data->AudioDuel) PlayBGM(data->AudioDuel);
}

void SoundManager::DuckMusic() {
    if (engine::AudioSource* music = bgMusic.Get()) music->Duck(kDuckDb, kDuckSeconds);
}

void SoundManager::StopBGM() {
    // Killed before the stop, so no fade goes on writing the volume of a stopped channel.
    musicFade_.Kill();
    if (engine::AudioSource* music = bgMusic.Get()) music->Stop();
}

void SoundManager::FadeMusicOut() {
    engine::AudioSource* music = bgMusic.Get();
    if (!music) return;
    // Replaces a running fade-in and starts from the volume reached so far. bgVol is untouched, so
    // the next PlayBGM still rises to the right level.
    musicFade_.Kill();
    engine::Handle<engine::AudioSource> target(music);
    musicFade_ = engine::Tweens::Float([target] { return target ? target->volume : 0.0f; },
                                       [target](float v) {
                                           if (target) target->volume = v;
                                       },
                                       0.0f, kMusicFadeSeconds)
                     .SetLink(gameObject())
                     .OnComplete([target] {
                         // Stopped only at the end of the fade; stopping earlier would cut the
                         // music off.
                         if (target) target->Stop();
                     });
}

void SoundManager::PlayFxSound(LevelResult result) {
    switch (result) {
        case LevelResult::Win: PlaySoundWinHero(); return;
        case LevelResult::Lose: return;
        default: throw std::out_of_range("SoundManager: no sound for level result " + std::to_string(static_cast<int>(result)));
    }
}

void SoundManager::PlayFxSound(GameSound sound) {
    const ::SoundData* data = soundData.Get();
    switch (sound) {
        case GameSound::BGM:
        case GameSound::BGM_BONUS:
        case GameSound::BGM_BONUS_2:
            // All three values draw from the same list. The list must not be empty, as the draw
            // needs at least one entry to choose from.
            if (data && !data->AudioBgs.empty())
                PlayBGM(data->AudioBgs[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(data->AudioBgs.size())))]);
            return;
        case GameSound::Footstep: PlayFootStep(); return;
        case GameSound::Spin: PlaySoundSpin(); return;
        case GameSound::Lobby:
            if (data) PlayBGM(data->AudioLobby);
            return;
    }
    // The switch has no default, so only a value outside the enumeration gets here.
    throw std::out_of_range("SoundManager: no game sound " + std::to_string(static_cast<int>(sound)));
}

void SoundManager::StopSound(GameSound sound) {
    switch (sound) {
        case GameSound::BGM:
        // The same fade serves both, since race and lobby music share one channel.
        case GameSound::Lobby: FadeMusicOut(); return;
        case GameSound::Footstep: StopFootStep(); return;
        case GameSound::Spin: StopFxSound(); return;
        default: break;
    }
    throw std::out_of_range("SoundManager: cannot stop game sound " + std::to_string(static_cast<int>(sound)));
}

void SoundManager::PlayFxSound(Other sound) {
    const ::SoundData* data = soundData.Get();
    switch (sound) {
        case Other::MineExplode:
            if (data) OneShot(data->AudioMineExplode);
            return;
        case Other::ObjectExploded:
            if (data) OneShot(data->ObjectExploded);
            return;
        // FireExtinguished ends up here and throws; it is played only through the overload that
        // takes a channel.
        default: break;
    }
    throw std::out_of_range("SoundManager: no sound for Other " + ValueText(sound));
}

void SoundManager::PlayFxSound(TypeSoundIngame sound) {
    const ::SoundData* data = soundData.Get();
    // NONE has no clip, so the list starts at PICK_COIN: value 1 reads entry 0, COLLECT_SPEED (2)
    // reads entry 1, and NONE gives -1 and throws.
    const int index = static_cast<int>(sound) - 1;
    // Without SoundData the upper bound cannot be checked, so a value that is too high is silent
    // instead of throwing.
    if (index < 0 || (data && index >= static_cast<int>(data->ListAudioCollects.size())))
        throw std::out_of_range("SoundManager: no pick-up sound " + ValueText(sound));
    if (data) OneShot(data->ListAudioCollects[static_cast<std::size_t>(index)]);
}

void SoundManager::PlayFxSound(Role role, engine::AudioSource& channel) {
    const ::SoundData* data = soundData.Get();
    if (!data) return;
    // A role beyond the list, or one with an empty clip, is skipped without an exception.
    if (SoundData::Clip clip = At(data->AudioAttacks, static_cast<int>(role))) PlayFxSound(clip, channel);
}

void SoundManager::PlayFxSound(BreakableObjectSound sound, engine::AudioSource& channel) {
    const ::SoundData* data = soundData.Get();
    if (!data) return;
    if (SoundData::Clip clip = At(data->BreakableObjectSounds, static_cast<int>(sound))) PlayFxSound(clip, channel);
}

void SoundManager::PlayFxSound(Other sound, engine::AudioSource& channel) {
    const ::SoundData* data = soundData.Get();
    if (!data) return;
    switch (sound) {
        case Other::MineExplode: PlayFxSound(data->AudioMineExplode, channel); return;
        case Other::FireExtinguished: PlayFxSound(data->AudioFireExtinguished, channel); return;
        case Other::ObjectExploded: PlayFxSound(data->ObjectExploded, channel); return;
    }
    throw std::out_of_range("SoundManager: no sound for Other " + ValueText(sound));
}

void SoundManager::PlayFxSound(const std::shared_ptr<const engine::AudioClip>& clip) { OneShot(clip); }

void SoundManager::PlayFxSound(const std::shared_ptr<const engine::AudioClip>& clip, engine::AudioSource& channel) {
    if (!clip) return;
    // The copy is made at each play, so effects that are off give volume 0 here. A later change of
    // volume reaches this channel only when it plays again.
    if (const engine::AudioSource* fx = fxSound.Get()) channel.volume = fx->volume;
    channel.clip = clip;
    channel.Play();
}

void SoundManager::StopSound(LevelResult) { StopFxSound(); }
void SoundManager::StopSound(WeaponType) { StopFxSound(); }
void SoundManager::StopSound(TypeSoundIngame) { StopFxSound(); }

void SoundManager::StopSound(Other sound) {
    if (sound != Other::MineExplode) throw std::out_of_range("SoundManager: cannot stop Other " + ValueText(sound));
    StopFxSound();
}

void SoundManager::StopFxSound() {
    if (engine::AudioSource* fx = fxSound.Get()) fx->Stop();
}

void SoundManager::OneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    engine::AudioSource* fx = fxSound.Get();
    // The sound setting is not asked, because SettingFxSound already mutes this channel.
    if (fx && clip) fx->PlayOneShot(clip);
}

void SoundManager::PlayChannel(const engine::Handle<engine::AudioSource>& channel) {
    engine::AudioSource* source = channel.Get();
    // SettingFxSound does not touch the named channels, so the setting has to be checked at every
    // start.
    if (source && SoundOn()) source->Play();
}

void SoundManager::PlayPunchWall() { PlayChannel(punch_wall); }
void SoundManager::PlayWallBreak() { PlayChannel(wall_break); }

void SoundManager::PlaySoundButton() {
    if (const ::SoundData* data = soundData.Get()) OneShot(data->AudioClickBtn);
}

void SoundManager::PlaySoundReward() {
    if (const ::SoundData* data = soundData.Get()) OneShot(data->AudioReward);
}

void SoundManager::PlaySoundOverTime() {
    if (const ::SoundData* data = soundData.Get()) OneShot(data->AudioOverTime);
}

void SoundManager::PlaySoundSpin() {
    const ::SoundData* data = soundData.Get();
    if (data && SoundOn()) OneShot(data->AudioSpinWheel);
}

void SoundManager::PlaySoundRevive() {
    const ::SoundData* data = soundData.Get();
    if (data && SoundOn()) OneShot(data->AudioRevive);
}

void SoundManager::PlaySoundLose() {
    const ::SoundData* data = soundData.Get();
    if (data && SoundOn()) OneShot(data->AudioLose);
}

void SoundManager::PlaySoundWin() {
    const ::SoundData* data = soundData.Get();
    engine::AudioSource* source = Win.Get();
    if (!data || !source || !SoundOn()) return;
    // With no AudioWin the channel keeps the clip it already has.
    if (data->AudioWin) source->clip = data->AudioWin;
    source->Play();
}

void SoundManager::PlaySoundWinHero() {
    const ::SoundData* data = soundData.Get();
    // Goes through PlayBGM, so the win music replaces the current track, loops and fades in to the
    // music volume, although the effects setting decides whether it starts.
    if (data && SoundOn()) PlayBGM(data->AudioWin);
}

void SoundManager::Loop(const engine::Handle<engine::AudioSource>& channel, bool isPlay) {
    engine::AudioSource* source = channel.Get();
    // The setting is checked before the stop as well, which is why the level-start methods stop
    // these channels directly.
    if (!source || !SoundOn()) return;
    if (isPlay) source->Play();
    else source->Stop();
}

void SoundManager::PlayBodyImpact() {
    engine::AudioSource* source = Body_impact.Get();
    const ::SoundData* data = soundData.Get();
    if (!source || !SoundOn()) return;
    // A fresh clip is drawn for each blow; with no list the channel's own clip is used.
    if (data && !data->AudioImpact.empty())
        source->clip = data->AudioImpact[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(data->AudioImpact.size())))];
    // Ends the previous impact, so quick blows each start from the beginning.
    source->Stop();
    source->Play();
}

void SoundManager::PlayBoxing_finish_him() {
    PlayChannel(Boxing_finish_him);
    DuckMusic();
}
void SoundManager::PlayChangeHero() { PlayChannel(change_hero); }
void SoundManager::PlayDown() { PlayChannel(drown); }
void SoundManager::PlayIce() { PlayChannel(ice); }
void SoundManager::PlayItem_powerup() { PlayChannel(item_powerup); }
void SoundManager::PlayJump_to_Boxing() { PlayChannel(jump_fight_boxing); }
void SoundManager::PlayPunchBody() {
    PlayChannel(punch_body);
    DuckMusic();
}
void SoundManager::PlayCoin() { PlayChannel(coin); }
void SoundManager::PlayThunder_Thor() { PlayChannel(Thunder_Thor); }
void SoundManager::PlayBatman_Rope_loop(bool isPlay) { Loop(Batman_role_loop, isPlay); }
void SoundManager::PlaySpiderMan_Climb(bool isPlay) { Loop(spiderman_climb, isPlay); }
void SoundManager::PlaySuperman_Fly(bool isPlay) { Loop(superman_fly, isPlay); }
void SoundManager::PlaySwim(bool isPlay) { Loop(swim, isPlay); }

void SoundManager::PlayGun_Shot(bool isPlay) {
    engine::AudioSource* source = gun_shot.Get();
    if (!source) return;
    // The stop comes before the setting is asked, so a burst can be ended after sound was switched
    // off.
    if (!isPlay) source->Stop();
    else if (SoundOn()) source->Play();
}

void SoundManager::PlayFootStep() {
    if (isPlayFootStep) return;
    // Set before the channel and setting are checked: a phase that begins with sound off stays
    // silent until StopFootStep, even if sound comes on meanwhile.
    isPlayFootStep = true;
    engine::AudioSource* steps = fxSoundFootStep.Get();
    if (steps && steps->clip && SoundOn()) steps->Play();
}

void SoundManager::StopFootStep() {
    if (engine::AudioSource* steps = fxSoundFootStep.Get()) steps->Stop();
    // Cleared even without a channel, or PlayFootStep would stay blocked.
    isPlayFootStep = false;
}

void SoundManager::Init() {
    // The list holds pointers to the handles, so none is copied. Music, interface and footstep
    // channels are left out and keep playing.
    for (const auto* channel : {&Body_impact, &Batman_role_loop, &Boxing_finish_him, &change_hero, &coin, &drown,
                                &gun_shot, &ice, &item_powerup, &jump_fight_boxing, &punch_body, &punch_wall,
                                &spiderman_climb, &superman_fly, &swim, &wall_break, &Thunder_Thor, &Win})
        if (engine::AudioSource* source = channel->Get()) source->Stop();
}

void SoundManager::SetSoundWhenStartNewLevel() {
    // Stopped whatever the setting: a loop started before sound was switched off would
    // otherwise go on into the new level (the named channels ignore the setting).
    for (const auto* channel : {&Batman_role_loop, &spiderman_climb, &superman_fly, &swim, &gun_shot})
        if (engine::AudioSource* source = channel->Get()) source->Stop();
}

// Any stored value other than 1 reads as off.
bool SoundManager::IsOnVibration() const { return engine::Prefs::GetInt("OnVibration", 1) == 1; }
