// Every named sound of the sound manager: asked for once, it sounds once, with its own clip;
// the loops start and stop; the enumerations it does not know are refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestSupport.h"

namespace {

// One instance for the whole run, created from its template when the scenes have none.
static_assert(SoundManager::singletonAttribute.Name == "SoundManager");
static_assert(SoundManager::singletonAttribute.IsDontDestroy);

using Clip = std::shared_ptr<const engine::AudioClip>;

// Remembers which clip every started voice plays.
class CountingBackend final : public engine::AudioBackend {
public:
    std::string_view name() const override { return "counting"; }
    // Logs the start, then lets the inner backend do the work and hand out the voice id. A voice
    // started without a clip is logged as "?", so it shows up as a mismatch.
    engine::VoiceId Play(const Clip& clip, bool loop, float volume, const engine::VoiceStart& start) override {
        plays.push_back(clip ? clip->name() : std::string("?"));
        return inner_.Play(clip, loop, volume, start);
    }
    // These calls pass straight through. The ids came from the inner backend, so it alone can
    // answer for a voice, and isPlaying() in the tests reflects its state.
    void Stop(engine::VoiceId voice) override { inner_.Stop(voice); }
    void SetPaused(engine::VoiceId voice, bool paused) override { inner_.SetPaused(voice, paused); }
    void SetVolume(engine::VoiceId voice, float volume) override { inner_.SetVolume(voice, volume); }
    bool IsPlaying(engine::VoiceId voice) const override { return inner_.IsPlaying(voice); }
    void SetMasterVolume(float volume) override { inner_.SetMasterVolume(volume); }
    void SetAllPaused(bool paused) override { inner_.SetAllPaused(paused); }

    // Clip names in the order their voices were started; tests clear it to begin a new count.
    std::vector<std::string> plays;

private:
    engine::NullAudioBackend inner_;
};

// Half a second of constant signal (4000 samples at 8000 a second). The name is what the backend
// logs, so clips that a test must tell apart need different names.
Clip Tone(const std::string& name) {
    std::string error;
    std::vector<std::int16_t> samples(4000, 1000);
    auto clip = engine::AudioClip::Create(name, std::move(samples), 1, 8000, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

// Gives the manager a distinctly named clip for each sound and a backend that logs what is
// started, so a test can tell from the log which sound a request led to.
class SoundRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<CountingBackend>();
        // Kept before ownership moves to the audio system; the pointer is good only as long as
        // that system holds this backend.
        backend = owned.get();
        engine.System<engine::AudioSystem>().SetBackend(std::move(owned));
        engine::Scene& scene = engine.scenes().CreateScene("main");
        engine::GameObject& object = scene.CreateObject("Sound");
        data = &object.AddComponent<SoundData>();
        data->AudioClickBtn = Tone("click");
        data->AudioFootStep = Tone("step");
        data->AudioRevive = Tone("revive");
        data->AudioReward = Tone("reward");
        data->AudioSpinWheel = Tone("spin");
        data->AudioWin = Tone("win");
        data->AudioLose = Tone("lose");
        data->AudioLobby = Tone("lobby");
        data->AudioOverTime = Tone("overtime");
        data->AudioBgs = {Tone("bg")};
        data->AudioImpact = {Tone("impact")};
        // Two attack clips, looked up by role: role 1 finds attack1, while role 7 has none and
        // must stay silent.
        data->AudioAttacks = {Tone("attack0"), Tone("attack1")};
        data->AudioMineExplode = Tone("mine");
        data->AudioFireExtinguished = Tone("fire");
        data->ObjectExploded = Tone("exploded");
        data->ListAudioCollects = {Tone("pickcoin"), Tone("speed")};
        data->BreakableObjectSounds = {Tone("metal"), Tone("wood"), Tone("rock")};
        sound = &object.AddComponent<SoundManager>();
        sound->soundData = data;
        sound->bgMusic = &Channel(scene, "bgMusic", nullptr);
        sound->fxSound = &Channel(scene, "fxSound", nullptr);
        sound->fxSoundFootStep = &Channel(scene, "footstep", data->AudioFootStep);
        // Each named channel carries a clip with its own name, so a request sent to the wrong
        // channel is visible in the log.
        for (auto [member, name] : NamedChannels()) sound->*member = &Channel(scene, name, Tone(name));
        engine.Step(1.0f / 60.0f);
        // Whatever was started during set-up or the first frame is dropped, so tests count only
        // their own requests.
        backend->plays.clear();
    }

    using Member = engine::Handle<engine::AudioSource> SoundManager::*;
    // Pairs each channel member with its name, letting SetUp create and assign them in one loop. A
    // channel added to the manager needs a row here, or it stays unassigned in these tests.
    static std::vector<std::pair<Member, const char*>> NamedChannels() {
        return {{&SoundManager::Body_impact, "Body_impact"},
                {&SoundManager::Batman_role_loop, "Batman_role_loop"},
                {&SoundManager::Boxing_finish_him, "Boxing_finish_him"},
                {&SoundManager::change_hero, "change_hero"},
                {&SoundManager::coin, "coin"},
                {&SoundManager::drown, "drown"},
                {&SoundManager::gun_shot, "gun_shot"},
                {&SoundManager::ice, "ice"},
                {&SoundManager::item_powerup, "item_powerup"},
                {&SoundManager::jump_fight_boxing, "jump_fight_boxing"},
                {&SoundManager::punch_body, "punch_body"},
                {&SoundManager::punch_wall, "punch_wall"},
                {&SoundManager::spiderman_climb, "spiderman_climb"},
                {&SoundManager::superman_fly, "superman_fly"},
                {&SoundManager::swim, "swim"},
                {&SoundManager::wall_break, "wall_break"},
                {&SoundManager::Thunder_Thor, "Thunder_Thor"},
                {&SoundManager::Win, "Win"}};
    }

    // The music and effects channels get a null clip here, because the manager supplies theirs per
    // request; the others start with a clip of their own.
    engine::AudioSource& Channel(engine::Scene& scene, const char* name, Clip clip) {
        engine::AudioSource& source = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }

    // Owns the scene, the components and the backend that the raw pointers below refer to, so
    // those must not be used beyond its life.
    engine::Engine engine;
    CountingBackend* backend = nullptr;
    SoundData* data = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundRequestsTest, EachSoundAskedForOncePlaysOnce) {
    using S = SoundManager;
    // Each row holds a request and the single clip name it must start. Several requests may share
    // a clip: BGM and BGM_BONUS_2 both lead to the one background track.
    const std::vector<std::pair<std::function<void(S&)>, std::string>> cases = {
        {[](S& s) { s.PlaySoundButton(); }, "click"},
        {[](S& s) { s.PlaySoundOverTime(); }, "overtime"},
        {[](S& s) { s.PlaySoundSpin(); }, "spin"},
        {[](S& s) { s.PlaySoundReward(); }, "reward"},
        {[](S& s) { s.PlaySoundRevive(); }, "revive"},
        {[](S& s) { s.PlaySoundLose(); }, "lose"},
        {[](S& s) { s.PlaySoundWin(); }, "win"},
        {[](S& s) { s.PlaySoundWinHero(); }, "win"},
        {[](S& s) { s.PlayBodyImpact(); }, "impact"},
        {[](S& s) { s.PlayBoxing_finish_him(); }, "Boxing_finish_him"},
        {[](S& s) { s.PlayChangeHero(); }, "change_hero"},
        {[](S& s) { s.PlayCoin(); }, "coin"},
        {[](S& s) { s.PlayDown(); }, "drown"},
        {[](S& s) { s.PlayIce(); }, "ice"},
        {[](S& s) { s.PlayItem_powerup(); }, "item_powerup"},
        {[](S& s) { s.PlayJump_to_Boxing(); }, "jump_fight_boxing"},
        {[](S& s) { s.PlayPunchBody(); }, "punch_body"},
        {[](S& s) { s.PlayPunchWall(); }, "punch_wall"},
        {[](S& s) { s.PlayThunder_Thor(); }, "Thunder_Thor"},
        {[](S& s) { s.PlayWallBreak(); }, "wall_break"},
        {[](S& s) { s.PlayFootStep(); }, "step"},
        {[](S& s) { s.PlayBatman_Rope_loop(true); }, "Batman_role_loop"},
        {[](S& s) { s.PlaySpiderMan_Climb(true); }, "spiderman_climb"},
        {[](S& s) { s.PlaySuperman_Fly(true); }, "superman_fly"},
        {[](S& s) { s.PlaySwim(true); }, "swim"},
        {[](S& s) { s.PlayGun_Shot(true); }, "gun_shot"},
        {[](S& s) { s.PlayBGM(0); }, "bg"},
        {[](S& s) { s.PlayFxSound(LevelResult::Win); }, "win"},
        {[](S& s) { s.PlayFxSound(S::GameSound::BGM); }, "bg"},
        {[](S& s) { s.PlayFxSound(S::GameSound::BGM_BONUS_2); }, "bg"},
        {[](S& s) { s.PlayFxSound(S::GameSound::Footstep); }, "step"},
        {[](S& s) { s.PlayFxSound(S::GameSound::Spin); }, "spin"},
        {[](S& s) { s.PlayFxSound(S::GameSound::Lobby); }, "lobby"},
        {[](S& s) { s.PlayFxSound(S::Other::MineExplode); }, "mine"},
        {[](S& s) { s.PlayFxSound(S::Other::ObjectExploded); }, "exploded"},
        {[](S& s) { s.PlayFxSound(S::TypeSoundIngame::PICK_COIN); }, "pickcoin"},
        {[](S& s) { s.PlayFxSound(S::TypeSoundIngame::COLLECT_SPEED); }, "speed"},
        {[](S& s) { s.PlayFxSound(static_cast<Role>(1), *s.punch_body); }, "attack1"},
        {[](S& s) { s.PlayFxSound(S::BreakableObjectSound::Rock, *s.wall_break); }, "rock"},
        {[](S& s) { s.PlayFxSound(S::Other::FireExtinguished, *s.ice); }, "fire"},
        {[this](S& s) { s.PlayFxSound(data->AudioReward); }, "reward"},
        {[this](S& s) { s.PlayFxSound(data->AudioLose, *s.coin); }, "lose"},
    };
    for (const auto& [ask, clip] : cases) {
        backend->plays.clear();
        // Rows share one manager, so music, footsteps and effects are stopped first. Without this
        // a footstep phase left open by the PlayFootStep row would keep the later Footstep row
        // from starting anything.
        sound->StopBGM();
        sound->StopFootStep();
        sound->StopFxSound();
        ask(*sound);
        // One frame runs before the check, so a start that happens during the update is counted
        // too.
        engine.Step(1.0f / 60.0f);
        // The whole log is compared, so a missing sound, a wrong clip and a second start all fail.
        EXPECT_EQ(backend->plays, std::vector<std::string>{clip}) << "expected " << clip;
    }
}

TEST_F(SoundRequestsTest, NothingPlaysWhereThereIsNothingToPlay) {
    // A lost result asked for this way is silent, unlike PlaySoundLose, which plays the lose clip.
    sound->PlayFxSound(LevelResult::Lose);
    sound->PlayFxSound(static_cast<Role>(7), *sound->punch_body);  // no attack sound for that role
    sound->PlayFxSound(nullptr);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(backend->plays.empty());
}

TEST_F(SoundRequestsTest, OnAGivenChannelTheInterfaceVolumeApplies) {
    // With effects off the request is still carried out: the channel takes the new clip and plays
    // it, at volume zero.
    sound->SettingFxSound(false);
    sound->PlayFxSound(data->AudioLose, *sound->coin);
    EXPECT_FLOAT_EQ(sound->coin->volume, 0.0f);
    EXPECT_EQ(sound->coin->clip, data->AudioLose);
    EXPECT_TRUE(sound->coin->isPlaying());
}

TEST_F(SoundRequestsTest, LoopsStartAndStop) {
    struct Loop {
        void (SoundManager::*play)(bool);
        engine::AudioSource* channel;
    };
    // Ties each play function to the channel it should drive, so that the same start and stop
    // checks run over all five loops.
    const std::vector<Loop> loops = {
        {&SoundManager::PlayBatman_Rope_loop, sound->Batman_role_loop.Get()},
        {&SoundManager::PlaySpiderMan_Climb, sound->spiderman_climb.Get()},
        {&SoundManager::PlaySuperman_Fly, sound->superman_fly.Get()},
        {&SoundManager::PlaySwim, sound->swim.Get()},
        {&SoundManager::PlayGun_Shot, sound->gun_shot.Get()},
    };
    SoundManager& manager = *sound;
    for (const Loop& loop : loops) {
        (manager.*loop.play)(true);
        EXPECT_TRUE(loop.channel->isPlaying()) << loop.channel->gameObject().name();
        (manager.*loop.play)(false);
        EXPECT_FALSE(loop.channel->isPlaying()) << loop.channel->gameObject().name();
    }
    // A new level stops every loop still sounding, also with sound switched off meanwhile.
    for (const Loop& loop : loops) (manager.*loop.play)(true);
    // Effects go off while the loops are sounding, so the new level's stop has to work whatever
    // the setting is.
    manager.SettingFxSound(false);
    manager.SetSoundWhenStartNewLevel();
    for (const Loop& loop : loops) EXPECT_FALSE(loop.channel->isPlaying()) << loop.channel->gameObject().name();
}

TEST_F(SoundRequestsTest, StopBgmAndStopFxSoundStopAtOnce) {
    sound->PlayBGM(0);
    sound->PlaySoundButton();
    sound->StopBGM();
    sound->StopFxSound();
    // Checked without stepping a frame: StopBGM cuts the music at once, where StopSound for the
    // lobby fades it out.
    EXPECT_FALSE(sound->bgMusic->isPlaying());
    EXPECT_FALSE(sound->fxSound->isPlaying());
    // A fade that was running cannot bring the music back.
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
}

TEST_F(SoundRequestsTest, StopSoundOfTheInterfaceKinds) {
    // Whichever of these kinds is named, the shared effects channel is what stops: the button
    // click is silenced though none of the calls mentions it.
    for (const auto& stop : std::vector<std::function<void()>>{
             [&] { sound->StopSound(LevelResult::Win); },
             [&] { sound->StopSound(WeaponType{}); },
             [&] { sound->StopSound(SoundManager::TypeSoundIngame::PICK_COIN); },
             [&] { sound->StopSound(SoundManager::Other::MineExplode); },
         }) {
        sound->PlaySoundButton();
        // Makes sure the click is sounding first; otherwise the check after the stop would pass
        // without proving anything.
        ASSERT_TRUE(sound->fxSound->isPlaying());
        stop();
        EXPECT_FALSE(sound->fxSound->isPlaying());
    }
}

TEST_F(SoundRequestsTest, ValuesAndKindsItDoesNotKnowAreRefused) {
    // An enumeration the manager has never heard of, declared locally. Its name matters, as it is
    // expected in the error text.
    enum class Unknown { A };
    // Two kinds of refusal: a known enumeration with a value that has no sound here throws
    // out_of_range, an unknown enumeration throws invalid_argument. FireExtinguished is refused
    // only without a channel; given one, it plays.
    EXPECT_THROW(sound->PlayFxSound(SoundManager::Other::FireExtinguished), std::out_of_range);
    EXPECT_THROW(sound->PlayFxSound(SoundManager::TypeSoundIngame::NONE), std::out_of_range);
    EXPECT_THROW(sound->StopSound(SoundManager::Other::ObjectExploded), std::out_of_range);
    // Caught by hand because the message is checked too. If nothing is thrown, the line after the
    // call records the failure.
    try {
        sound->PlayFxSound(Unknown::A);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown is not supported");
    }
    EXPECT_THROW(sound->PlayFxSound(Unknown::A, *sound->coin), std::invalid_argument);
    EXPECT_THROW(sound->StopSound(Unknown::A), std::invalid_argument);
}

TEST(SoundManagerSettingsTest, VibrationReadsTheStoredSwitch) {
    testing_support::TempDir dir;
    std::string error;
    // Opens the stored settings in an empty temporary directory, so the first check sees no stored
    // value and no real settings are touched.
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    engine::Engine engine;
    SoundManager& sound = engine.scenes().CreateScene("main").CreateObject("Sound").AddComponent<SoundManager>();
    // With nothing stored, vibration counts as on.
    EXPECT_TRUE(sound.IsOnVibration());
    engine::Prefs::SetInt("OnVibration", 0);
    EXPECT_FALSE(sound.IsOnVibration());
    // A stored 2 reads as off just like 0, so this is not a test for non-zero. The changes also
    // show that the switch is read on each call, not remembered from the first.
    engine::Prefs::SetInt("OnVibration", 2);
    EXPECT_FALSE(sound.IsOnVibration());
    // The settings store is shared by the whole process, so it is closed before the temporary
    // directory goes and before another test can find it open.
    engine::Prefs::Close();
}

}  // namespace
