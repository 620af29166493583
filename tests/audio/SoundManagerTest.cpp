// The sound manager's channels: settings, music fades, footsteps, the result sounds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

// Builds a flat test clip of the length a test needs: at 8000 samples a second, 5 seconds take
// 40000 samples. A refused clip fails the test but does not stop it, and null is returned.
std::shared_ptr<const engine::AudioClip> Tone(const char* name, float seconds) {
    std::string error;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.0f), 1000);
    auto clip = engine::AudioClip::Create(name, std::move(samples), 1, 8000, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

// Wires a real sound manager to its data and to separate channels in one scene, then leaves time
// to the tests: fades, footsteps and ducking move on only when a test steps the engine.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scenes().CreateScene("main");
        engine::GameObject& object = scene.CreateObject("Sound");
        data = &object.AddComponent<SoundData>();
        data->AudioBgs = {Tone("bg0", 5), Tone("bg1", 5), Tone("bg2", 5)};
        data->AudioWin = Tone("win", 5);
        data->AudioRevive = Tone("revive", 1);
        sound = &object.AddComponent<SoundManager>();
        sound->soundData = data;
        sound->bgMusic = &Channel(scene, "bgMusic");
        sound->fxSound = &Channel(scene, "fxSound");
        sound->fxSoundFootStep = &Channel(scene, "footstep");
        sound->fxSoundFootStep->clip = Tone("step", 1);
        sound->swim = &Channel(scene, "swim");
        sound->jump_fight_boxing = &Channel(scene, "jump");
        // One frame passes with the data and these channels already assigned, so every test starts
        // from a manager that has been through a frame.
        engine.Step(1.0f / 60.0f);
    }

    // Starting on awake is switched off, so a channel found playing was started by a call in the
    // test.
    engine::AudioSource& Channel(engine::Scene& scene, const char* name) {
        engine::AudioSource& source = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return source;
    }

    void StepSeconds(float seconds) {
        // The added half rounds to the nearest whole frame, since a float product just under an
        // integer would lose one: 1.1 seconds gives 66 frames, 0.5 gives 30.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Step(1.0f / 60.0f);
    }

    engine::Engine engine;
    SoundData* data = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, BackgroundTrackFadesInToTheMusicVolume) {
    sound->PlayBGM(2);
    EXPECT_EQ(sound->bgMusic->clip, data->AudioBgs[2]);
    EXPECT_TRUE(sound->bgMusic->loop);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume, 0.0f);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    // The fade has to be complete within these 66 frames; its exact length is left open.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume, 1.0f);
}

TEST_F(SoundManagerTest, StoppingTheMusicFadesItOutThenStopsIt) {
    sound->PlayBGM(0);
    StepSeconds(1.1f);
    sound->StopSound(SoundManager::GameSound::Lobby);
    // Two points on one fade-out: after 30 frames the track is quieter but still sounding, and
    // after 36 more it has been stopped, not just turned down to silence.
    StepSeconds(0.5f);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    EXPECT_LT(sound->bgMusic->volume, 1.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffMutesWithoutStopping) {
    sound->PlayBGM(1);
    sound->SettingMusic(false);
    EXPECT_TRUE(sound->bgMusic->mute);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    sound->SettingMusic(true);
    EXPECT_FALSE(sound->bgMusic->mute);
    // No frame has passed since PlayBGM, so the fade-in has not moved: the full volume comes at
    // once from the setting.
    EXPECT_FLOAT_EQ(sound->bgMusic->volume, 1.0f);
}

TEST_F(SoundManagerTest, FootstepsStartOncePerMovementPhase) {
    sound->PlayFootStep();
    EXPECT_TRUE(sound->fxSoundFootStep->isPlaying());
    StepSeconds(0.5f);
    const float into = sound->fxSoundFootStep->time();
    // The repeated call must leave the play position alone. No frame runs between the two
    // readings, so a restart would show as a time of zero instead of about half a second.
    sound->PlayFootStep();
    EXPECT_FLOAT_EQ(sound->fxSoundFootStep->time(), into);
    sound->StopFootStep();
    EXPECT_FALSE(sound->fxSoundFootStep->isPlaying());
    EXPECT_FALSE(sound->isPlayFootStep);
}

TEST_F(SoundManagerTest, ResultSounds) {
    sound->PlayFxSound(LevelResult::Lose);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
    sound->PlayFxSound(LevelResult::Win);
    EXPECT_EQ(sound->bgMusic->clip, data->AudioWin);
    EXPECT_THROW(sound->PlayFxSound(LevelResult::NotDecided), std::out_of_range);
    EXPECT_THROW(sound->StopSound(SoundManager::GameSound::BGM_BONUS), std::out_of_range);
    // The revive sound is a one-shot on the effects channel; a count of one also shows that the
    // result sounds left none there.
    sound->PlaySoundRevive();
    EXPECT_EQ(sound->fxSound->oneShotCount(), 1);
}

TEST_F(SoundManagerTest, InitStopsTheNamedChannels) {
    sound->swim->clip = Tone("swim", 5);
    sound->swim->Play();
    sound->PlayBGM(0);
    sound->Init();
    EXPECT_FALSE(sound->swim->isPlaying());
    EXPECT_TRUE(sound->bgMusic->isPlaying());
}

}  // namespace

namespace {

// The duel has its own music, and the music dips under every punch so the blow reads.
TEST_F(SoundManagerTest, TheDuelPlaysItsMusicAndPunchesDuckIt) {
    data->AudioDuel = Tone("duel", 5);
    engine::Scene& scene = sound->gameObject().scene();
    sound->punch_body = &Channel(scene, "punch");
    sound->punch_body->clip = Tone("punch", 0.2f);
    sound->PlayDuelMusic();
    EXPECT_EQ(sound->bgMusic->clip, data->AudioDuel);
    // Waits out the fade-in, so the volume is already 1 and the last check sees the effect of
    // ducking alone.
    StepSeconds(1.1f);
    sound->PlayPunchBody();
    EXPECT_TRUE(sound->punch_body->isPlaying());
    // The dip is there as soon as the punch is asked for, before any frame, and is gone 36 frames
    // later.
    EXPECT_GT(sound->bgMusic->duckDb(), 5.0f);
    StepSeconds(0.6f);
    EXPECT_EQ(sound->bgMusic->duckDb(), 0.0f);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume, 1.0f) << "ducking never touches the music volume setting";
}

}  // namespace
