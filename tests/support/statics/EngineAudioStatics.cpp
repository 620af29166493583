// Added to the test programs that link engine_audio.
#include "engine/audio/AudioListener.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool engineAudioStaticsRegistered = testing_support::ProcessStatics::Register("audio listener", [] {
    engine::AudioListener::volume = 1.0f;
    engine::AudioListener::pause = false;
});

}  // namespace
