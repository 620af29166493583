#pragma once
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// The settings and controls shared by tweens and sequences, each returning the handle so that
// calls chain: `Tweens::Move(t, p, 0.3f).SetEase(Ease::OutBack).OnComplete(done);`.
// Timing settings (delay, loops, relative) take effect when given before the tween first
// advances, i.e. in the frame it is made.
template <class Self>
class TweenControl : public TweenRef {
public:
    TweenControl() = default;
    explicit TweenControl(const TweenRef& ref) : TweenRef(ref) {}

    Self& SetEase(Ease ease) { return SetEase(ease, -1.0f, 0.0f); }
    // `overshootOrAmplitude`: Back overshoot or Elastic amplitude; `period`: Elastic period.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
        if (TweenData* d = Data()) {
            d->ease = ease;
            d->easeParam = overshootOrAmplitude;
            d->easePeriod = period;
        }
        return self();
    }
    // Seconds before the first loop starts (played once, not per loop).
    Self& SetDelay(float seconds) {
        if (TweenRunner* r = TweenRunner::Current()) r->SetDelay(*this, seconds);
        return self();
    }
    // `loops` plays in all; -1 loops forever (OnComplete then never runs).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (TweenRunner* r = TweenRunner::Current()) r->SetLoops(*this, loops, type);
        return self();
    }
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true) {
        if (TweenData* d = Data()) d->relative = relative;
        return self();
    }
    // true: runs on unscaled time, so it goes on while the game is paused.
    Self& SetUpdate(bool unscaledTime) {
        if (TweenData* d = Data()) d->unscaled = unscaledTime;
        return self();
    }
    // Off: the tween stays alive when it finishes, to be restarted (reusable tweens).
    Self& SetAutoKill(bool autoKill) {
        if (TweenData* d = Data()) d->autoKill = autoKill;
        return self();
    }
    // Ties the tween's life to an object: it is killed, without OnComplete or OnKill, when that
    // object is destroyed. Transform tweens are tied to their target already.
    Self& SetLink(GameObject& object) {
        if (TweenData* d = Data()) {
            d->link.Reset(&object);
            d->hasLink = true;
        }
        return self();
    }
    // Once, when the last loop ends (not when killed, unless killed with complete = true).
    Self& OnComplete(std::function<void()> callback) {
        if (TweenData* d = Data()) d->onComplete = std::move(callback);
        return self();
    }
    // After every advance, once the new value is set.
    Self& OnUpdate(std::function<void()> callback) {
        if (TweenData* d = Data()) d->onUpdate = std::move(callback);
        return self();
    }
    // When the tween finishes or is killed; not when it dies with its target (the target's
    // components, which such callbacks tend to capture, may be gone by then).
    Self& OnKill(std::function<void()> callback) {
        if (TweenData* d = Data()) d->onKill = std::move(callback);
        return self();
    }

    // complete = true: jumps to the end and runs OnComplete first.
    void Kill(bool complete = false) {
        if (TweenRunner* r = TweenRunner::Current()) r->Kill(*this, complete);
    }
    // Jumps to the end, runs OnComplete, and dies unless auto-kill is off.
    void Complete() {
        if (TweenRunner* r = TweenRunner::Current()) r->Complete(*this);
    }
    // Back to the start values, delay included, and playing.
    void Restart() {
        if (TweenRunner* r = TweenRunner::Current()) r->Restart(*this);
    }
    void Pause() {
        if (TweenRunner* r = TweenRunner::Current()) r->SetPlaying(*this, false);
    }
    void Play() {
        if (TweenRunner* r = TweenRunner::Current()) r->SetPlaying(*this, true);
    }

protected:
    TweenData* Data() const {
        TweenRunner* r = TweenRunner::Current();
        return r ? r->Resolve(*this) : nullptr;
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
