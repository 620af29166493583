#pragma once
#include "engine/core/Component.h"

// The scripted player of --autoplay, in the persistent scene. It acts like a person at the
// controls: once a level's lobby has been on screen for a moment, it taps play.
class AutoPlayer : public engine::Component {
public:
    // How long the lobby is looked at before play is tapped, in seconds.
    float lobbyPause = 0.5f;

private:
    // Per frame: watches the game state and taps when it is time.
    void Update() override;

    float lobbyShownFor_ = 0.0f;
};
