/*
 * Plays back a list of input steps. AtFrame and AtTime set the moment for the steps added after
 * them, and each builder call appends one or two steps stamped with it. Apply then feeds the due
 * steps to the InputSystem and remembers where it stopped, so a step is played once.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
// Float frame times summed in double fall a hair short of round times.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

InputScript& InputScript::AtFrame(std::int64_t frame) {
    byTime_ = false;
    frame_ = frame;
    return *this;
}

InputScript& InputScript::AtTime(double seconds) {
    byTime_ = true;
    time_ = seconds;
    return *this;
}

// Both the frame and the time are stored, but byTime decides which one Apply compares.
InputScript& InputScript::Add(Action action, std::string name, const Vec2& value) {
    Step step;
    step.byTime = byTime_;
    step.frame = frame_;
    step.time = time_;
    step.action = action;
    step.name = std::move(name);
    step.value = value;
    steps_.push_back(std::move(step));
    return *this;
}

InputScript& InputScript::Joystick(std::string name, float horizontal, float vertical) {
    return Add(Action::Axes, std::move(name), Vec2(horizontal, vertical));
}

InputScript& InputScript::PointerDown(const Vec2& p) { return Add(Action::Down, {}, p); }
InputScript& InputScript::PointerUp(const Vec2& p) { return Add(Action::Up, {}, p); }
InputScript& InputScript::PointerMove(const Vec2& p) { return Add(Action::Move, {}, p); }

// Both steps share one moment, so a single Apply presses and releases.
InputScript& InputScript::Tap(const Vec2& p) {
    Add(Action::Down, {}, p);
    return Add(Action::Up, {}, p);
}

InputScript& InputScript::Click(std::string widget) { return Add(Action::Click, std::move(widget), Vec2(0.0f)); }
InputScript& InputScript::SubmitDown() { return Add(Action::SubmitDown, {}, Vec2(0.0f)); }
InputScript& InputScript::SubmitUp() { return Add(Action::SubmitUp, {}, Vec2(0.0f)); }

void InputScript::Apply(InputSystem& input) {
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_];
        // Steps play in the order added: one that is not due holds back those behind it, even if
        // their moment has passed. A step at 1.0 s is due at 0.9999995 s, thanks to the tolerance.
        const bool due = step.byTime ? Time::unscaledTime + kTimeTolerance >= step.time : Time::frameCount >= step.frame;
        if (!due) return;
        switch (step.action) {
            case Action::Axes: input.Find(step.name).SetDirection(step.value); break;
            case Action::Down: input.pointer().Press(step.value); break;
            case Action::Up: input.pointer().Release(step.value); break;
            case Action::Move: input.pointer().Move(step.value); break;
            case Action::Click: input.Click(step.name); break;
            case Action::SubmitDown: input.PressSubmit(); break;
            case Action::SubmitUp: input.ReleaseSubmit(); break;
        }
        ++next_;
    }
}

}  // namespace engine
