/*
 * Builds scenes from JSON text and checks that audio components receive the settings written
 * there, or that the load fails with a message about the bad value. The fixture registers the
 * component types with a clip lookup that knows a single name, and Build wraps a list of
 * components in a one-object document for the content loader.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;

namespace {

class AudioComponentsTest : public ::testing::Test {
protected:
    AudioComponentsTest() {
        // The lookup keeps `this`, so the registry must not be used after the fixture is gone. A
        // name other than coin gives null, which surfaces as the "no audio clip named" error.
        RegisterAudioComponents(registry, [this](std::string_view name) { return name == "coin" ? coin : nullptr; });
    }
    bool Build(const std::string& components, ContentError& error) {
        // The argument is pasted between the array's brackets, so it may be one component or
        // several separated by commas.
        const std::string text = R"({"objects": [{"id": "a", "components": [)" + components + "]}]}";
        return ContentLoader(registry).BuildScene(ContentDocument{"t.json", text}, scene, error);
    }

    ComponentRegistry registry;
    std::shared_ptr<const AudioClip> coin = audio_test::Tone("coin", 0.1f);
    Engine engine;
    Scene scene{"dormant", -1};
};

TEST_F(AudioComponentsTest, SourceAndListenerSettings) {
    ContentError error;
    ASSERT_TRUE(Build(R"({"type": "AudioSource", "clip": "coin", "loop": true, "volume": 0.5, "playOnAwake": false},
                         {"type": "AudioListener"})",
                      error))
        << error.ToString();
    const auto* s = scene.objects()[0]->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip, coin);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    // The document does not mention mute, so this checks that a missing key leaves the default.
    EXPECT_FALSE(s->mute);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_TRUE(scene.objects()[0]->GetComponent<AudioListener>());
}

TEST_F(AudioComponentsTest, BadSettingsNameTheField) {
    ContentError error;
    EXPECT_FALSE(Build(R"({"type": "AudioSource", "clip": "boom"})", error));
    EXPECT_NE(error.ToString().find("field 'components[0].clip': no audio clip named 'boom'"), std::string::npos)
        << error.ToString();
    // A scene of its own keeps this load independent of the one refused above.
    Scene other("other", -1);
    EXPECT_FALSE(ContentLoader(registry).BuildScene(
        ContentDocument{"v.json", R"({"objects": [{"id": "a", "components": [{"type": "AudioSource", "volume": 2}]}]})"},
        other, error));
    EXPECT_NE(error.ToString().find("must be 0 to 1"), std::string::npos) << error.ToString();
}

}  // namespace
