#pragma once
#include <memory>

#include "app/AutoplayStrategy.h"
#include "engine/input/InputSource.h"

// The scripted player of --autoplay. It acts like a person at the controls: once a level's
// lobby has been on screen for a moment it taps play, and while the race runs its strategy
// steers and, in the finale, taps the tap button. It drives the input at the start of each
// frame, as a device would, so a recording of what it did replays the same run.
class AutoPlayer : public engine::InputSource {
public:
    // How long the lobby is looked at before play is tapped, in seconds.
    static constexpr float kLobbyPause = 0.5f;

    explicit AutoPlayer(std::unique_ptr<AutoplayStrategy> strategy) : strategy_(std::move(strategy)) {}

    void Feed(engine::InputSystem& input) override;

private:
    std::unique_ptr<AutoplayStrategy> strategy_;
    float lobbyShownFor_ = 0.0f;
};
