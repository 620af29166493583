#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/LevelResult.h"
#include "framework/Singleton.h"
#include "framework/SingletonTemplates.h"

namespace engine {
class AudioSource;
}
class SoundData;

// A racer's attack kind, indexing SoundData::AudioAttacks; the sound rules name no member.
enum class Role : int {};
// A weapon kind; stopping its sound stops the interface channel.
enum class WeaponType : int {};

// The game's one audio service: a music channel with fades, a channel for interface and result
// sounds, a footstep channel and named channels for the heroes' action sounds. Its settings
// (sound effects and music on or off) live in the player data and are applied when it starts.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};

    enum class GameSound { BGM = 0, BGM_BONUS = 1, BGM_BONUS_2 = 2, Footstep = 3, Spin = 4, Lobby = 5 };
    enum class Other { MineExplode = 0, FireExtinguished = 1, ObjectExploded = 2 };
    enum class BreakableObjectSound { Metal = 0, Wood = 1, Rock = 2 };
    enum class TypeSoundIngame { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

    engine::Handle<::SoundData> soundData;
    // Channels, set in the scene.
    engine::Handle<engine::AudioSource> bgMusic;
    engine::Handle<engine::AudioSource> fxSound;
    engine::Handle<engine::AudioSource> fxSoundFootStep;
    engine::Handle<engine::AudioSource> Body_impact;
    engine::Handle<engine::AudioSource> Batman_role_loop;
    engine::Handle<engine::AudioSource> Boxing_finish_him;
    engine::Handle<engine::AudioSource> change_hero;
    engine::Handle<engine::AudioSource> coin;
    engine::Handle<engine::AudioSource> drown;
    engine::Handle<engine::AudioSource> gun_shot;
    engine::Handle<engine::AudioSource> ice;
    engine::Handle<engine::AudioSource> item_powerup;
    engine::Handle<engine::AudioSource> jump_fight_boxing;
    engine::Handle<engine::AudioSource> punch_body;
    engine::Handle<engine::AudioSource> punch_wall;
    engine::Handle<engine::AudioSource> spiderman_climb;
    engine::Handle<engine::AudioSource> superman_fly;
    engine::Handle<engine::AudioSource> swim;
    engine::Handle<engine::AudioSource> wall_break;
    engine::Handle<engine::AudioSource> Thunder_Thor;
    engine::Handle<engine::AudioSource> Win;

    // The music target volume: the music volume with music on, 0 with it off.
    float bgVol = 1.0f;
    bool isPlayFootStep = false;

    // Sound effects on or off: the interface and footstep channels at the effects volume, or
    // muted at 0.
    void SettingFxSound(bool on);
    // Ours: the music and effects volumes (0 … 1) the switches turn on to; applied at once to
    // what is on.
    void SetVolumes(float music, float fx);
    // Music on or off: the music channel at bgVol, muted when off (it keeps playing).
    void SettingMusic(bool on);

    // Music: AudioBgs[index], or a clip, looping and faded in over 1 s.
    void PlayBGM(int index);
    void PlayBGM(std::shared_ptr<const engine::AudioClip> clip);
    // The music stops at once (a running fade is cancelled).
    void StopBGM();
    // Ours: the duel's own music (SoundData::AudioDuel), faded in like every track.
    void PlayDuelMusic();

    // Win: the win music (when sound is on); Lose: nothing. Throws std::out_of_range for
    // NotDecided.
    void PlayFxSound(LevelResult result);
    // The in-level tracks: a random one; Footstep, Spin: those sounds; Lobby: the lobby music.
    void PlayFxSound(GameSound sound);
    // MineExplode, ObjectExploded: their clip once on the interface channel. Throws
    // std::out_of_range for FireExtinguished.
    void PlayFxSound(Other sound);
    // A pick-up sound once on the interface channel. Throws std::out_of_range for NONE (and
    // for a value beyond the clips).
    void PlayFxSound(TypeSoundIngame sound);
    // Any other enumeration: std::invalid_argument "<Type> is not supported".
    template <class E>
        requires std::is_enum_v<E>
    void PlayFxSound(E) {
        throw std::invalid_argument(SingletonTemplates::TypeName(typeid(E)) + " is not supported");
    }
    // On a given channel: the role's attack (nothing when SoundData has none for it), the
    // breakable object's sound, or the Other sound's clip.
    void PlayFxSound(Role role, engine::AudioSource& channel);
    void PlayFxSound(BreakableObjectSound sound, engine::AudioSource& channel);
    void PlayFxSound(Other sound, engine::AudioSource& channel);
    template <class E>
        requires std::is_enum_v<E>
    void PlayFxSound(E, engine::AudioSource&) {
        throw std::invalid_argument(SingletonTemplates::TypeName(typeid(E)) + " is not supported");
    }
    // A clip once on the interface channel.
    void PlayFxSound(const std::shared_ptr<const engine::AudioClip>& clip);
    // A clip on `channel` at the interface channel's volume, from its start.
    void PlayFxSound(const std::shared_ptr<const engine::AudioClip>& clip, engine::AudioSource& channel);
    // BGM, Lobby: the music fades out over 1 s, then stops; Footstep: StopFootStep; Spin: the
    // interface channel stops. Throws std::out_of_range for BGM_BONUS and BGM_BONUS_2.
    void StopSound(GameSound sound);
    // Each of these stops the interface channel.
    void StopSound(LevelResult sound);
    void StopSound(WeaponType sound);
    void StopSound(TypeSoundIngame sound);
    // MineExplode stops the interface channel; the others throw std::out_of_range.
    void StopSound(Other sound);
    template <class E>
        requires std::is_enum_v<E>
    void StopSound(E) {
        throw std::invalid_argument(SingletonTemplates::TypeName(typeid(E)) + " is not supported");
    }
    // The interface channel stops (its one-shots too).
    void StopFxSound();

    void PlaySoundButton();
    void PlaySoundReward();
    void PlaySoundOverTime();
    void PlaySoundSpin();
    void PlaySoundRevive();
    void PlaySoundLose();
    // The win music on the music channel.
    void PlaySoundWinHero();
    // The Win channel with AudioWin.
    void PlaySoundWin();

    // The heroes' one-shot action sounds on their named channels, from the start, while sound
    // is on. The body impact draws its clip from SoundData's AudioImpact.
    void PlayBodyImpact();
    void PlayBoxing_finish_him();
    void PlayChangeHero();
    void PlayDown();
    void PlayIce();
    void PlayItem_powerup();
    void PlayJump_to_Boxing();
    void PlayPunchBody();
    void PlayCoin();
    void PlayThunder_Thor();
    // The heroes' action loops: started (true) or stopped (false) only while sound is on; with
    // sound off they do nothing, stopping included.
    void PlayBatman_Rope_loop(bool isPlay);
    void PlaySpiderMan_Climb(bool isPlay);
    void PlaySuperman_Fly(bool isPlay);
    void PlaySwim(bool isPlay);
    // The gun: stopping always works; starting only while sound is on.
    void PlayGun_Shot(bool isPlay);
    // One-shot action sounds on their named channels, from the start, while sound is on.
    void PlayPunchWall();
    void PlayWallBreak();

    // Footsteps start once per movement phase: again only after StopFootStep.
    void PlayFootStep();
    void StopFootStep();

    // Stops every named channel (each level start).
    void Init() override;
    // Stops the five action loops, whatever the sound setting.
    void SetSoundWhenStartNewLevel();
    // The stored "OnVibration" is 1 (its default).
    bool IsOnVibration() const;

private:
    // Start: the stored settings are applied.
    void Start() override;

    // The stored sound-effects setting; on when there is no player data.
    bool SoundOn() const;
    void OneShot(const std::shared_ptr<const engine::AudioClip>& clip);
    // Restarts a named channel's clip, when sound is on.
    void PlayChannel(const engine::Handle<engine::AudioSource>& channel);
    void FadeMusicOut();
    // The music dips under a blow so the hit reads, and comes back within half a second.
    void DuckMusic();
    void Loop(const engine::Handle<engine::AudioSource>& channel, bool isPlay);

    engine::Tween musicFade_;
    float musicVolume_ = 1.0f;
    float fxVolume_ = 1.0f;
};
