#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where the game is heard from. One should be enabled at a time (a second one logs a warning).
// `volume` and `pause` are process-wide, as they belong to the one listener.
class AudioListener final : public Component {
public:
    // Master volume 0 … 1.
    inline static float volume = 1.0f;
    // Pauses every sound (sources' play time stops too).
    inline static bool pause = false;

private:
    // OnEnable/OnDisable: (un)register with the AudioSystem.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
