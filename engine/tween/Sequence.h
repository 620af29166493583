#pragma once
#include <functional>

#include "engine/tween/TweenControl.h"

namespace engine {

// A timeline of tweens and callbacks that plays as one tween, with its own delay, loops and
// OnComplete (the eases are those of the tweens inside). Tweens join a sequence before they
// start and are then driven by it alone; a sequence is built before it starts playing. It dies
// when the target of any tween inside it is destroyed.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const TweenRef& ref) : TweenControl<Sequence>(ref) {}

    // After everything so far.
    Sequence& Append(const TweenRef& tween);
    // At the same time as the last appended tween.
    Sequence& Join(const TweenRef& tween);
    // At `seconds` from the sequence's start (overlapping what is there).
    Sequence& Insert(float seconds, const TweenRef& tween);
    // Before everything so far, which moves back by the tween's length.
    Sequence& Prepend(const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Called when the sequence reaches this point, playing forwards.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace engine
