#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputSystem;

// A scripted input source for tests and headless runs: a list of timed steps that set sticks
// and press, move or release the pointer. Built with a moment followed by the steps for it:
//   InputScript().AtFrame(10).Joystick("Joystick", 0, 1).AtTime(2.5).Tap({200, 400});
// Steps run in the order given, at the start of a frame (before anything reads input), each
// once its moment has come and every step before it has run.
class InputScript {
public:
    // Later steps run at the start of frame `frame` (Time::frameCount), or later.
    InputScript& AtFrame(std::int64_t frame);
    // Later steps run in the first frame at whose start `seconds` of unscaled time have passed.
    InputScript& AtTime(double seconds);

    InputScript& Joystick(std::string name, float horizontal, float vertical);
    InputScript& PointerDown(const Vec2& screenPosition);
    InputScript& PointerUp(const Vec2& screenPosition);
    InputScript& PointerMove(const Vec2& screenPosition);
    // Down and up in the same frame.
    InputScript& Tap(const Vec2& screenPosition);
    // A tap on the widget of that name (InputSystem::Click).
    InputScript& Click(std::string widget);
    // Submit (Space, a controller's A) going down and coming up.
    InputScript& SubmitDown();
    InputScript& SubmitUp();

    bool finished() const { return next_ >= steps_.size(); }
    std::size_t stepCount() const { return steps_.size(); }
    // Runs the steps that are due (the InputSystem calls it at frame start).
    void Apply(InputSystem& input);
    void Rewind() { next_ = 0; }

private:
    enum class Action : std::uint8_t { Axes, Down, Up, Move, Click, SubmitDown, SubmitUp };
    struct Step {
        bool byTime = false;
        std::int64_t frame = 0;
        double time = 0.0;
        Action action = Action::Axes;
        std::string name;  // the stick's, or the clicked widget's
        Vec2 value{0.0f};
    };
    InputScript& Add(Action action, std::string name, const Vec2& value);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool byTime_ = false;
    std::int64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
