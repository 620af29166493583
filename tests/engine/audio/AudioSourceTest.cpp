/*
 * Drives AudioSource components through a whole engine whose null backend keeps count of voices,
 * volumes and starts for the tests to read. Play, Pause and Stop show their effect at once, while
 * later changes to volume, mute and the listener's statics are looked for after a stepped frame.
 * Tests therefore set fields, step the engine and then ask both the source and the backend, which
 * must agree on what is still playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using audio_test::Tone;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // These are statics that outlive the engine, so without the reset one test's pause or time
    // scale would leak into the next, even after a failed assertion.
    ~AudioSourceTest() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
        Time::timeScale = 1.0f;
    }
    // The clip is set after AddComponent has already woken the source, so there is nothing to play
    // on awake and a new source starts silent.
    AudioSource& MakeSource(const char* name = "speaker") {
        AudioSource& s = scene.CreateObject(name).AddComponent<AudioSource>();
        s.clip = half;
        return s;
    }
    // The cast is unchecked: it holds only while the engine's audio system keeps its null backend.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(engine.System<AudioSystem>().backend()); }
    void Run(float seconds, float dt = 0.05f) {
        // The small slack keeps a rounding error in the summed steps from adding a frame: 0.4 s at
        // 0.05 s is 8 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }

    Engine engine;
    // Built from the engine, so it must stay declared after it.
    Scene& scene = engine.scenes().CreateScene("test");
    std::shared_ptr<const AudioClip> half = Tone("half", 0.5f);
    std::shared_ptr<const AudioClip> blip = Tone("blip", 0.2f);
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    AudioSource& s = MakeSource();
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(backend().IsPlaying(s.voice()));
    Run(0.4f);  // the time between frames counts from the next frame on
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
    // Eleven frames make 0.55 s, past the clip's 0.5 s, and the backend's voice must be gone as
    // well.
    Run(0.15f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, StopPauseAndRestart) {
    AudioSource& s = MakeSource();
    s.Play();
    Run(0.2f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_TRUE(backend().IsPaused(s.voice()));
    const float at = s.time();
    Run(1.0f);
    EXPECT_FLOAT_EQ(s.time(), at);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(backend().IsPaused(s.voice()));

    s.Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // Restarting replaces the source's own voice; a count of 2 would mean the old one was left
    // running.
    EXPECT_EQ(backend().voiceCount(), 1);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndIsNotPausedByTimeScale) {
    AudioSource& s = MakeSource();
    s.loop = true;
    s.Play();
    Time::timeScale = 0.0f;  // a paused game still hears its music
    Run(1.2f);
    EXPECT_TRUE(s.isPlaying());
    // 1.2 s over a 0.5 s loop is two full rounds and 0.2 s into the third.
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    EXPECT_EQ(backend().voiceCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    AudioSource& s = MakeSource();
    s.volume = 0.5f;
    s.PlayOneShot(blip, 0.5f);
    // isPlaying also counts one-shots, although voice() stays 0 without the clip.
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(blip);
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_EQ(s.voice(), 0u);  // the clip itself is not playing
    EXPECT_EQ(backend().voiceCount(), 2);
    EXPECT_EQ(backend().playCount(), 2);

    s.Play();
    EXPECT_EQ(s.oneShotCount(), 2);  // Play leaves one-shots alone
    engine.Step(0.05f);
    // With the step above, 0.3 s have passed: the 0.2 s blips are over, the 0.5 s clip is not.
    // Another 0.3 s ends the clip too.
    Run(0.25f);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying());
    Run(0.3f);
    EXPECT_FALSE(s.isPlaying());

    // More one-shots than slots: the oldest makes way.
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s.PlayOneShot(blip);
    EXPECT_EQ(s.oneShotCount(), AudioSource::kMaxOneShots);
    // The clip has ended by now, so the backend's voices are the one-shots alone; a displaced one
    // must give its voice back. Stop, unlike Play, ends them all.
    EXPECT_EQ(backend().voiceCount(), AudioSource::kMaxOneShots);
    s.Stop();
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheBackendAtTheEndOfTheFrame) {
    AudioSource& s = MakeSource();
    s.volume = 0.8f;
    s.Play();
    // Play starts the voice at the right volume without waiting for a frame.
    EXPECT_FLOAT_EQ(backend().VoiceVolume(s.voice()), 0.8f);
    s.mute = true;
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(backend().VoiceVolume(s.voice()), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // muted sources play on
    s.mute = false;
    s.volume = 0.3f;
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(backend().VoiceVolume(s.voice()), 0.3f);

    s.PlayOneShot(blip, 0.5f);
    engine.Step(0.05f);
    EXPECT_EQ(backend().voiceCount(), 2);

    AudioListener::volume = 0.25f;
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(backend().masterVolume(), 0.25f);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    AudioSource& s = MakeSource();
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);

    testing_support::LogCapture log;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'speaker': cannot play while disabled"));
    s.clip = nullptr;
    s.SetEnabled(true);
    s.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'speaker': Play without a clip"));

    // Destroying a playing source silences it.
    AudioSource& other = MakeSource("other");
    other.Play();
    // Destruction is completed at the end of a frame, hence the step before the count.
    engine.Destroy(other.gameObject());
    engine.Step(0.05f);
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject& go = scene.CreateObject("music");
    // Switched off first so the clip is in place before the source wakes; on an active object
    // AddComponent would wake it too early. playOnAwake is left at its default here.
    go.SetActive(false);
    AudioSource& s = go.AddComponent<AudioSource>();
    s.clip = half;
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());

    AudioSource& quiet = MakeSource("quiet");
    EXPECT_FALSE(quiet.isPlaying());  // no clip when it woke
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverything) {
    AudioSource& s = MakeSource();
    s.Play();
    engine.Step(0.05f);
    AudioListener::pause = true;
    Run(1.0f);
    EXPECT_TRUE(backend().allPaused());
    // Only the one frame before the pause counts; the 20 frames after it add nothing.
    EXPECT_NEAR(s.time(), 0.05f, 1e-4f);
    AudioListener::pause = false;
    engine.Step(0.05f);
    EXPECT_FALSE(backend().allPaused());
}

TEST_F(AudioSourceTest, ASecondListenerWarns) {
    testing_support::LogCapture log;
    AudioListener& first = scene.CreateObject("ears").AddComponent<AudioListener>();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    scene.CreateObject("more ears").AddComponent<AudioListener>();
    EXPECT_TRUE(log.ContainsText("2 listeners are enabled"));
    // The listener enabled first stays the active one; the second only brings the warning.
    EXPECT_EQ(engine.System<AudioSystem>().activeListener(), &first);
}

TEST_F(AudioSourceTest, ClonesAreSilentCopies) {
    AudioSource& s = MakeSource();
    s.loop = true;
    s.volume = 0.4f;
    // With this on, the clone could start by itself on waking and hide whether the playing state
    // had been copied.
    s.playOnAwake = false;
    s.Play();
    auto* copy = engine.Instantiate(s.gameObject(), scene).GetComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip, half);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.4f);
    // Had the clone taken over the original's voice, stopping it would silence the original.
    copy->Stop();
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace

namespace {

// Variation draws from the audio system's own generator: which variant, a pitch within the
// jitter, a volume within its decibels, and never a number of the game's generator.
TEST_F(AudioSourceTest, VariationPicksVariantsPitchesAndVolumesWithinTheirRanges) {
    AudioSource& s = MakeSource();
    // The variants join the source's own clip, so three clips can be heard.
    s.variants = {blip, Tone("third", 0.3f)};
    s.pitchJitter = 0.05f;
    s.volumeJitterDb = 2.0f;
    s.volume = 0.5f;
    Random::Seed(7);
    // The first number after seed 7 is kept and the seed set again. If any of the 200 plays drew
    // from the game's generator, the last check would get a later number.
    const float gameDraw = [] {
        Random::Seed(7);
        return Random::Value();
    }();
    Random::Seed(7);
    std::set<std::string> heard;
    // Both start outside the jitter range, so the first pitch replaces them.
    float lowPitch = 2.0f, highPitch = 0.0f;
    for (int i = 0; i < 200; ++i) {
        s.Play();
        heard.insert(backend().lastClipName());
        const float pitch = backend().lastStart().pitch;
        lowPitch = std::min(lowPitch, pitch);
        highPitch = std::max(highPitch, pitch);
        const float volume = backend().VoiceVolume(s.voice());
        // Decibels become a factor of 10^(dB/20): 2 dB either way is about 0.794 to 1.259, so a
        // volume of 0.5 lands between about 0.397 and 0.629.
        EXPECT_GE(volume, 0.5f * std::pow(10.0f, -2.0f / 20.0f) - 1e-5f);
        EXPECT_LE(volume, 0.5f * std::pow(10.0f, 2.0f / 20.0f) + 1e-5f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"half", "blip", "third"}));
    EXPECT_GE(lowPitch, 0.95f);
    EXPECT_LE(highPitch, 1.05f);
    // The draws must also spread out; a jitter stuck near 1 would pass the outer bounds alone.
    EXPECT_LT(lowPitch, 0.97f);
    EXPECT_GT(highPitch, 1.03f);
    EXPECT_EQ(Random::Value(), gameDraw) << "sound moved the game's generator";
}

TEST_F(AudioSourceTest, APitchedClipEndsSoonerAndPlainOnesAreUntouched) {
    AudioSource& s = MakeSource();
    s.Play();
    EXPECT_EQ(backend().lastStart().pitch, 1.0f);
    s.pitch = 2.0f;
    // Played again so that the new pitch applies to a fresh start: 0.5 s at double pitch lasts
    // 0.25 s, between the checks at 0.2 s and 0.3 s.
    s.Play();
    Run(0.2f);
    EXPECT_TRUE(s.isPlaying());
    Run(0.1f);  // half a second of clip in a quarter of a second, give or take a frame
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopsFadeInAndOutButStopAtOnceForTheGame) {
    AudioSource& s = MakeSource();
    s.loop = true;
    s.fadeIn = 0.06f;
    s.fadeOut = 0.08f;
    s.Play();
    EXPECT_FLOAT_EQ(backend().lastStart().fadeIn, 0.06f);
    s.Stop();
    // The source is done at once; the fade-out length is handed to the backend.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(backend().lastFadeOut(), 0.08f);
    // One-shots start at once.
    s.PlayOneShot(blip);
    EXPECT_EQ(backend().lastStart().fadeIn, 0.0f);
}

TEST_F(AudioSourceTest, ADuckDipsTheVolumeAndRecoversOverItsTime) {
    AudioSource& s = MakeSource();
    s.loop = true;
    s.Play();
    s.Duck(6.0f, 0.4f);
    Run(0.05f);
    const float dipped = backend().VoiceVolume(s.voice());
    // A 6 dB dip is a factor of about 0.5, and one frame of a 0.4 s recovery has brought back only
    // a little.
    EXPECT_LT(dipped, 0.6f);
    s.Duck(3.0f, 0.4f);  // shallower: ignored
    Run(0.2f);
    const float halfway = backend().VoiceVolume(s.voice());
    EXPECT_GT(halfway, dipped);
    EXPECT_LT(halfway, 1.0f);
    Run(0.3f);
    // 0.55 s have passed since the duck, more than its 0.4 s, so the volume is fully back.
    EXPECT_FLOAT_EQ(backend().VoiceVolume(s.voice()), 1.0f);
}

}  // namespace
