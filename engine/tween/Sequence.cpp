/*
 * Passes every building step of a sequence handle on to the current TweenRunner, which holds the
 * item list and decides whether the sequence may still be built. With no runner alive a step does
 * nothing. The handle is returned either way, so a chain of calls goes on.
 */
#include "engine/tween/Sequence.h"

#include <utility>

namespace engine {

Sequence& Sequence::Append(const TweenRef& tween) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceAdd(*this, tween, TweenRunner::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceAdd(*this, tween, TweenRunner::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenRef& tween) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceAdd(*this, tween, TweenRunner::Placement::Insert, seconds);
    return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceAdd(*this, tween, TweenRunner::Placement::Prepend, 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceInterval(*this, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceInterval(*this, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A negative time tells SequenceCallback to use the sequence's length at this moment.
    if (TweenRunner* r = TweenRunner::Current()) r->SequenceCallback(*this, -1.0f, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    // A negative time is raised to 0 here, since SequenceCallback would take it as the mark for
    // the end.
    if (TweenRunner* r = TweenRunner::Current())
        r->SequenceCallback(*this, seconds < 0.0f ? 0.0f : seconds, std::move(callback));
    return *this;
}

}  // namespace engine
