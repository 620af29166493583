/*
 * Answers a handle's queries by looking its record up in the current TweenRunner on each call;
 * without a runner or a matching live record the answer is false or 0.
 */
#include "engine/tween/TweenRef.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

bool TweenRef::IsActive() const {
    const TweenRunner* r = TweenRunner::Current();
    return r && r->Resolve(*this);
}

bool TweenRef::IsPlaying() const {
    const TweenRunner* r = TweenRunner::Current();
    // Left to the runner, because the answer for a nested tween needs the records of its parents.
    return r && r->IsPlaying(*this);
}

bool TweenRef::IsComplete() const {
    const TweenRunner* r = TweenRunner::Current();
    const TweenData* t = r ? r->Resolve(*this) : nullptr;
    return t && t->complete;
}

float TweenRef::Elapsed() const {
    const TweenRunner* r = TweenRunner::Current();
    const TweenData* t = r ? r->Resolve(*this) : nullptr;
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

float TweenRef::Duration() const {
    const TweenRunner* r = TweenRunner::Current();
    const TweenData* t = r ? r->Resolve(*this) : nullptr;
    return t ? t->duration : 0.0f;
}

}  // namespace engine
