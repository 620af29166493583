#pragma once
#include <string>
#include <utility>

// The error that stops the game from playing: a scene that does not load, no level to play. It
// reaches the player whatever the log switch says (that switch is for the game's own chatter):
// the headless runner ends the run with it (exit code 1, the message on stderr), the window
// shows it. The first one raised is kept; later ones follow from it.
class FatalError {
public:
    void Raise(std::string message) {
        if (!raised_) message_ = std::move(message);
        raised_ = true;
    }
    bool IsRaised() const { return raised_; }
    const std::string& Message() const { return message_; }

private:
    bool raised_ = false;
    std::string message_;
};
