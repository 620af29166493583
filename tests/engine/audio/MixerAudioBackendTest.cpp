#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;
using audio_test::Tone;

namespace {

// Runs against SDL's dummy driver (set by the test runner; set here too when run by hand).
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        auto opened = MixerAudioBackend::Open(error);
        // The skip returns from SetUp and the test body does not run, so no test sees the null
        // `mixer`.
        if (!opened) GTEST_SKIP() << "no audio device, even SDL's dummy one: " << error;
        // Taken before the move empties `opened`; it stays valid only while the audio system keeps
        // this backend.
        mixer = opened.get();
        engine.System<AudioSystem>().SetBackend(std::move(opened));
    }

    // Waits (real time: the dummy device plays at its own pace) until `done` or 3 s.
    template <class F>
    bool WaitFor(F done) {
        for (int i = 0; i < 300; ++i) {
            // Stepping comes first, so the source can notice a voice that has ended before `done`
            // is asked.
            engine.Step(0.01f);
            if (done()) return true;
            SDL_Delay(10);
        }
        return false;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioBackendTest, SourcesPlayStopAndFinishOnTheDevice) {
    EXPECT_GT(mixer->frequency(), 0);
    AudioSource& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = Tone("long", 5.0f);
    s.Play();
    ASSERT_NE(s.voice(), 0u);
    EXPECT_TRUE(mixer->IsPlaying(s.voice()));
    // Copied because the source may forget its voice on Stop, and the backend is asked about it
    // afterwards.
    const VoiceId voice = s.voice();
    s.Stop();
    EXPECT_FALSE(mixer->IsPlaying(voice));
    EXPECT_FALSE(s.isPlaying());

    // A short clip runs out on the device by itself.
    s.clip = Tone("short", 0.05f);
    s.Play();
    const VoiceId shortVoice = s.voice();
    EXPECT_TRUE(WaitFor([&] { return !mixer->IsPlaying(shortVoice); }));
    // The device ends the voice on its own; the source may learn of it only in a later frame,
    // hence the second wait.
    EXPECT_TRUE(WaitFor([&] { return !s.isPlaying(); }));
}

TEST_F(MixerAudioBackendTest, OneShotsAndPauseUseTheirOwnChannels) {
    AudioSource& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = Tone("music", 5.0f);
    s.loop = true;
    s.Play();
    auto blip = Tone("blip", 2.0f);
    s.PlayOneShot(blip);
    s.PlayOneShot(blip);
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_EQ(mixer->cachedClipCount(), 2);  // converted once each

    s.Pause();
    EXPECT_TRUE(mixer->IsPlaying(s.voice()));  // held, not ended
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    // Clips nobody holds any more are let go.
    s.clip.reset();
    blip.reset();
    // The test has dropped its references to both clips, and the step gives the backend the chance
    // to release its converted copies.
    engine.Step(0.01f);
    EXPECT_EQ(mixer->cachedClipCount(), 0);
}

TEST_F(MixerAudioBackendTest, ChannelsGrowUpToTheLimit) {
    AudioSource& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
    const int before = mixer->mixChannelCount();
    std::vector<AudioSource*> sources;
    auto clip = Tone("hum", 5.0f);
    // Four more voices than there are channels, so the pool has to grow for all of them to play.
    for (int i = 0; i < before + 4; ++i) {
        AudioSource& each = scene.CreateObject("voice").AddComponent<AudioSource>();
        each.clip = clip;
        each.Play();
        sources.push_back(&each);
    }
    EXPECT_GT(mixer->mixChannelCount(), before);
    for (AudioSource* each : sources) EXPECT_TRUE(mixer->IsPlaying(each->voice()));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(MixerAudioBackendTest, OnlyOneMixerOpensAtATime) {
    std::string error;
    // The fixture's own mixer is still open here, so a second one must be refused.
    EXPECT_FALSE(MixerAudioBackend::Open(error));
    EXPECT_EQ(error, "audio: the mixer is already open");
}

}  // namespace

namespace {

// Each pitch step is converted once; a fading voice keeps its channel until the fade ends,
// while the source is done with it at once.
TEST_F(MixerAudioBackendTest, PitchStepsAreConvertedOnceAndFadesEndOnTheDevice) {
    AudioSource& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = Tone("loop", 1.0f);
    s.loop = true;
    s.fadeIn = 0.02f;
    s.fadeOut = 0.05f;
    s.Play();
    s.pitch = 1.04f;
    s.Play();
    s.Play();
    EXPECT_EQ(mixer->cachedClipCount(), 2);
    const VoiceId voice = s.voice();
    ASSERT_NE(voice, 0u);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(mixer->IsPlaying(voice)) << "a fading voice is no longer the source's";
    // The fading channels free themselves, so the device ends up silent.
    EXPECT_GE(mixer->busyChannelCount(), 1);
    EXPECT_TRUE(WaitFor([&] { return mixer->busyChannelCount() == 0; }));
}

}  // namespace
