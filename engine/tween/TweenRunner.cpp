/*
 * Keeps tweens as records in reusable slots and moves them forward once per AfterUpdate. Create
 * fills a slot and returns a handle; the pass then sends each running top-level tween through
 * Render, which starts it up after its delay, finds its loop and position, sets the value and runs
 * the callbacks. A sequence instead drives its nested tweens, which go through Render again with
 * their own local times. Callbacks may kill or restart the tween they belong to, so generation and
 * runEpoch are compared after them. A killed slot is freed only by ReleasePending.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
TweenRunner* g_current = nullptr;
// Ids start at 1 because a default TweenRef carries runner id 0 and must resolve to nothing.
std::uint32_t g_nextId = 1;
// Float frame times summed in double fall a hair short of round durations (50 × 0.02f < 1).
constexpr double kTimeTolerance = 1e-6;
constexpr float kPi = 3.14159265358979f;

Quat AsQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 AsVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Current value with the masked axes replaced.
Vec3 Masked(Vec3 current, const Vec3& value, std::uint8_t mask) {
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) current[i] = value[i];
    return current;
}

// The end of a masked tween: the given axes (offsets when relative), the others as they are.
Vec3 MaskedEnd(const Vec3& current, const Vec3& given, std::uint8_t mask, bool relative) {
    Vec3 end = current;
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) end[i] = relative ? current[i] + given[i] : given[i];
    return end;
}

// Offset factor of a punch at eased time e: oscillates `vibrato` times a second (at least once),
// dying out linearly; the swings past the start are scaled by the elasticity.
float PunchWave(float e, float duration, int vibrato, float elasticity) {
    // Worked case: vibrato 10 over 0.3 s gives 3 cycles, while over 0.05 s the 0.5 is raised to 1.
    // With one cycle and elasticity 0.5, e = 0.25 gives 1 × 0.75 = 0.75 and e = 0.75 gives -0.5 ×
    // 0.25 = -0.125. At e = 1 the last factor is 0, so the target ends where it began.
    const float cycles = std::max(1.0f, static_cast<float>(vibrato) * duration);
    float s = std::sin(2.0f * kPi * cycles * e);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - e);
}

float Sanitized(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // NaN and negatives → 0
}  // namespace

TweenRunner::TweenRunner() : id_(g_nextId++) { g_current = this; }

TweenRunner::~TweenRunner() {
    if (g_current == this) g_current = nullptr;
}

TweenRunner* TweenRunner::Current() { return g_current; }

TweenData& TweenRunner::NewSlot() {
    TweenData& t = slots_.emplace_back();
    t.index = static_cast<std::uint32_t>(slots_.size() - 1);
    // A slot made again after Trim must outnumber every generation dropped with the old ones, or a
    // stale handle with the same index would match. If the highest dropped generation was 5, the
    // new slot begins at 6.
    t.generation = std::max(t.generation, retiredGeneration_ + 1);
    return t;
}

void TweenRunner::Reserve(std::size_t count) {
    while (slots_.size() < count) free_.push_back(NewSlot().index);
    free_.reserve(slots_.size());
    pendingFree_.reserve(slots_.size());
}

TweenRef TweenRunner::Create(TweenKind kind, float duration) {
    std::uint32_t index;
    // A reused slot keeps the generation that KillNow raised, and its callbacks, accessors and
    // items were already emptied by ReleasePending; the timing, value and playback fields are
    // reset below.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = NewSlot().index;
        free_.reserve(slots_.size());  // so that killing and releasing never allocate
        pendingFree_.reserve(slots_.size());
    }
    TweenData& t = slots_[index];
    t.live = true;
    t.nested = false;
    t.parent = 0;
    t.kind = kind;
    t.hasTarget = t.hasLink = false;
    t.duration = Sanitized(duration);
    t.delay = 0.0f;
    t.loops = 1;
    t.loopType = LoopType::Restart;
    t.unscaled = false;
    t.playing = true;
    t.started = t.complete = false;
    t.autoKill = defaultAutoKill;
    t.relative = false;
    t.elapsed = 0.0;
    // Without the stamp, a tween made in a callback would get this frame's time too if its slot
    // lies ahead of the pass, but not if it lies behind.
    t.bornInPass = inPass_ ? pass_ : 0;
    ++t.runEpoch;
    t.ease = defaultEase;
    t.easeParam = -1.0f;
    t.easePeriod = 0.0f;
    t.start = t.end = Vec4(0.0f);
    t.axisMask = 7;
    t.rotateMode = RotateMode::Fast;
    t.jumpPower = 0.0f;
    t.jumps = 1;
    t.vibrato = 10;
    t.elasticity = 1.0f;
    t.roundToInt = false;
    t.lastAppendAt = 0.0f;
    t.sequenceLoop = 0;
    t.sequencePosition = 0.0;
    t.sequenceFresh = true;
    return TweenRef(id_, index, t.generation);
}

TweenData* TweenRunner::Resolve(const TweenRef& ref) const {
    // The index test matters after Trim, which can leave old handles pointing past the end; the
    // generation test turns away handles to a slot's earlier tween.
    if (ref.runner_ != id_ || ref.index_ >= slots_.size()) return nullptr;
    const TweenData& t = slots_[ref.index_];
    if (!t.live || t.generation != ref.generation_) return nullptr;
    return const_cast<TweenData*>(&t);
}

int TweenRunner::activeCount() const {
    int n = 0;
    for (const TweenData& t : slots_)
        if (t.live) ++n;
    return n;
}

// Gate for the calls that would upset a sequence's plan: its items were placed by the length each
// tween had when it joined, and only the sequence may move or end them. Setters that go through
// Resolve, such as SetEase, still reach a nested tween.
TweenData* TweenRunner::Editable(const TweenRef& ref, const char* what) {
    TweenData* t = Resolve(ref);
    if (t && t->nested) {
        Log::Warning(std::string("Tween: ") + what + " does not apply to a tween inside a sequence");
        return nullptr;
    }
    return t;
}

void TweenRunner::Kill(const TweenRef& ref, bool complete) {
    TweenData* t = Editable(ref, "Kill");
    if (!t) return;
    if (complete && !t->complete) {
        const std::uint32_t generation = t->generation;
        CompleteNow(*t);
        // Completing may already have killed the tween, by auto-kill or from a callback; the
        // slot's raised generation shows it.
        if (!Alive(*t, generation)) return;
    }
    KillNow(*t);
}

void TweenRunner::Complete(const TweenRef& ref) {
    if (TweenData* t = Editable(ref, "Complete"); t && !t->complete) CompleteNow(*t);
}

void TweenRunner::Restart(const TweenRef& ref) {
    TweenData* t = Editable(ref, "Restart");
    if (!t) return;
    // Raised first, so that a Render or Drive which led here through a callback stops on return
    // instead of going on with the old position.
    ++t->runEpoch;
    if (t->started) {
        const std::uint32_t generation = t->generation;
        if (t->kind == TweenKind::Sequence) {
            // The saved position counts within the loop, but an odd yoyo loop plays backwards: in
            // a 2 s sequence, 0.5 s into loop 1 shows the place at 1.5 s. Driving from there to 0
            // goes backwards, so the nested tweens return to their starts in reverse order and no
            // callback runs.
            const bool mirrored = t->loopType == LoopType::Yoyo && (t->sequenceLoop & 1);
            const double shown = mirrored ? t->duration - t->sequencePosition : t->sequencePosition;
            if (!t->sequenceFresh) Drive(*t, shown, 0.0, false);
            t->sequenceFresh = true;
            t->sequenceLoop = 0;
            t->sequencePosition = 0.0;
        } else {
            Apply(*t, 0, 0.0f);
        }
        if (!Alive(*t, generation)) return;
    }
    // The started flag stays true, so a replay uses the start and end values already worked out
    // and does not read the target again.
    t->elapsed = 0.0;
    t->complete = false;
    t->playing = true;
}

void TweenRunner::SetPlaying(const TweenRef& ref, bool playing) {
    if (TweenData* t = Editable(ref, playing ? "Play" : "Pause")) t->playing = playing;
}

void TweenRunner::SetDelay(const TweenRef& ref, float seconds) {
    if (TweenData* t = Editable(ref, "SetDelay")) t->delay = Sanitized(seconds);
}

void TweenRunner::SetLoops(const TweenRef& ref, int loops, LoopType type) {
    TweenData* t = Editable(ref, "SetLoops");
    if (!t) return;
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
}

void TweenRunner::ChangeValues(const TweenRef& ref, const Vec4& from, const Vec4& to, float duration) {
    TweenData* t = Editable(ref, "ChangeValues");
    if (!t) return;
    switch (t->kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::Euler:
        case TweenKind::LocalEuler:
        case TweenKind::Jump:
        case TweenKind::Value:
            break;
        default:
            Log::Warning("Tween: ChangeValues applies to move, scale, rotate-by-angles, jump and value tweens only");
            return;
    }
    // Startup is skipped for these, so `to` is taken as it stands even on a relative tween. A
    // delay still runs, with the new start shown meanwhile.
    t->start = from;
    t->end = to;
    if (duration >= 0.0f) t->duration = duration;
    t->started = true;  // the given start stands: nothing is read from the target
    t->elapsed = 0.0;
    t->complete = false;
    t->playing = true;
    ++t->runEpoch;
}

bool TweenRunner::IsPlaying(const TweenRef& ref) const {
    const TweenData* t = Resolve(ref);
    if (!t) return false;
    while (t->nested) t = &slots_[t->parent];
    return t->live && t->playing && !t->complete;
}

// ---- Sequences ----

TweenData* TweenRunner::Buildable(const TweenRef& sequence) {
    TweenData* s = Resolve(sequence);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence || s->nested || s->started || s->elapsed > 0.0) {
        Log::Warning("Sequence: only a sequence that has not started, and is not inside another, can be built");
        return nullptr;
    }
    return s;
}

void TweenRunner::SequenceAdd(const TweenRef& sequence, const TweenRef& tween, Placement placement, float at) {
    TweenData* s = Buildable(sequence);
    TweenData* c = Resolve(tween);
    if (!s || !c) return;
    if (c == s || c->nested || c->started || c->elapsed > 0.0) {
        Log::Warning("Sequence: a tween joins one sequence, before it starts");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a tween that loops forever plays once inside a sequence");
        c->loops = 1;
    }
    // Delay and loops count towards the length. With the sequence at 1 s, appending a tween with
    // delay 0.2, duration 0.3 and 2 loops gives length 0.8, so it sits at 1 and the sequence grows
    // to 1.8. Joining one of length 0.5 next also puts it at 1, and the length stays 1.8.
    const auto length = static_cast<float>(FullDuration(*c));
    c->nested = true;
    c->parent = s->index;
    SequenceItem item;
    item.tween = c->index;
    switch (placement) {
        case Placement::Append:
            item.at = s->duration;
            s->lastAppendAt = item.at;
            break;
        case Placement::Join:
            item.at = s->lastAppendAt;
            break;
        case Placement::Insert:
            item.at = Sanitized(at);
            break;
        case Placement::Prepend:
            // Everything already placed shifts by the new length, lastAppendAt included, so a
            // later Join still meets the tween appended last.
            for (SequenceItem& other : s->items) other.at += length;
            s->duration += length;
            s->lastAppendAt += length;
            item.at = 0.0f;
            s->items.insert(s->items.begin(), std::move(item));
            return;
    }
    s->duration = std::max(s->duration, item.at + length);
    s->items.push_back(std::move(item));
}

void TweenRunner::SequenceInterval(const TweenRef& sequence, float seconds, bool prepend) {
    TweenData* s = Buildable(sequence);
    if (!s) return;
    const float length = Sanitized(seconds);
    // An interval leaves no item behind. In front it shifts the items; at the end it only
    // lengthens the sequence, and the next Append starts after the gap because it starts at the
    // duration.
    if (prepend) {
        for (SequenceItem& other : s->items) other.at += length;
        s->lastAppendAt += length;
    }
    s->duration += length;
}

void TweenRunner::SequenceCallback(const TweenRef& sequence, float at, std::function<void()> callback) {
    TweenData* s = Buildable(sequence);
    if (!s || !callback) return;
    SequenceItem item;
    item.isCallback = true;
    item.at = at < 0.0f ? s->duration : at;
    item.callback = std::move(callback);
    s->duration = std::max(s->duration, item.at);
    s->items.push_back(std::move(item));
}

// ---- Killing by target ----

bool TweenRunner::Targets(const TweenData& t, const GameObject& object) const {
    if (t.hasTarget)
        if (const Transform* tr = t.target.Get(); tr && &tr->gameObject() == &object) return true;
    if (t.hasLink && t.link.Get() == &object) return true;
    if (t.kind == TweenKind::Sequence)
        for (const SequenceItem& item : t.items)
            if (!item.isCallback && Targets(slots_[item.tween], object)) return true;
    return false;
}

int TweenRunner::KillTarget(const GameObject& object, bool complete) {
    int killed = 0;
    // Indices: OnComplete and OnKill may create tweens.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& t = slots_[i];
        if (!t.live || t.nested || !Targets(t, object)) continue;
        Kill(TweenRef(id_, t.index, t.generation), complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& t = slots_[i];
        if (!t.live || t.nested) continue;
        Kill(TweenRef(id_, t.index, t.generation), complete);
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsTweening(const GameObject& object) const {
    for (const TweenData& t : slots_)
        if (t.live && !t.nested && t.playing && !t.complete && Targets(t, object)) return true;
    return false;
}

bool TweenRunner::TargetsGone(const TweenData& t) const {
    if (t.hasTarget) {
        const Transform* tr = t.target.Get();
        // An object being destroyed counts as gone already, while its handle still resolves.
        if (!tr || tr->gameObject().IsDestroying()) return true;
    }
    if (t.hasLink) {
        const GameObject* object = t.link.Get();
        if (!object || object->IsDestroying()) return true;
    }
    if (t.kind == TweenKind::Sequence)
        for (const SequenceItem& item : t.items)
            if (!item.isCallback && TargetsGone(slots_[item.tween])) return true;
    return false;
}

// ---- Advancing ----

void TweenRunner::AfterUpdate() {
    ++pass_;
    inPass_ = true;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& t = slots_[i];
        if (!t.live || t.nested || t.bornInPass == pass_) continue;
        // Tested before the pause and complete checks, so that paused and finished tweens end with
        // their target as well.
        if (TargetsGone(t)) {
            KillNow(t, false);
            continue;
        }
        if (!t.playing || t.complete) continue;
        const float dt = t.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        // With no time passing, a tween without delay that has not started still goes through
        // once, so it takes its start values and a zero-length one can finish.
        if (dt <= 0.0f && t.started) continue;  // paused time: nothing moves
        Render(t, t.elapsed + dt, false);
    }
    inPass_ = false;
    // Slots are emptied only after the loop, since until then a callback's own closure or a
    // reference held by Render may still be in use.
    ReleasePending();
}

double TweenRunner::FullDuration(const TweenData& t) {
    return static_cast<double>(t.delay) + static_cast<double>(t.duration) * std::max(t.loops, 1);
}

TweenRunner::Location TweenRunner::Locate(const TweenData& t, double active, bool forceEnd) {
    Location at;
    const double duration = t.duration;
    if (duration <= 0.0) {
        at.loop = t.loops > 0 ? t.loops - 1 : 0;
        at.done = t.loops > 0 || forceEnd;
        return at;
    }
    if (forceEnd) {
        // The end of an endless tween is the end of the loop that `active` closes: with duration 2
        // and active 6, ceil(3) - 1 gives loop 2 at position 2.
        at.loop = t.loops > 0 ? t.loops - 1 : std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(active / duration)) - 1);
        at.position = duration;
        at.done = true;
        return at;
    }
    // Caught before the floor below, which would report 3 loops of 1 s at active 3 as loop 3,
    // position 0, instead of loop 2, position 1.
    if (t.loops > 0 && active + kTimeTolerance >= duration * t.loops) {
        at.loop = t.loops - 1;
        at.position = duration;
        at.done = true;
        return at;
    }
    at.loop = static_cast<std::int64_t>(std::floor(active / duration));
    at.position = std::clamp(active - static_cast<double>(at.loop) * duration, 0.0, duration);
    return at;
}

void TweenRunner::Render(TweenData& t, double time, bool forceEnd) {
    // Both are compared after each call that may run user code. A changed generation means the
    // tween died, a changed epoch that it was restarted or given new values; in either case the
    // rest of this step belongs to a run that is over.
    const std::uint32_t generation = t.generation;
    const std::uint32_t epoch = t.runEpoch;
    const double before = t.elapsed;
    t.elapsed = time;
    if (time < t.delay && !forceEnd) {
        // Rewound (by a sequence) to before its delay: show the start again.
        if (t.started) {
            if (t.kind == TweenKind::Sequence) DriveSequence(t, Location{}, false);
            else Apply(t, 0, 0.0f);
        }
        if (Alive(t, generation)) t.complete = false;
        return;
    }
    if (!t.started && !Startup(t)) return;
    const Location now = Locate(t, std::max(0.0, time - t.delay), forceEnd);
    if (t.kind == TweenKind::Sequence) {
        DriveSequence(t, now, time >= before);
    } else {
        const float fraction = t.duration > 0.0f ? static_cast<float>(now.position / t.duration) : 1.0f;
        Apply(t, now.loop, fraction);
    }
    if (!Alive(t, generation) || t.runEpoch != epoch) return;
    if (!Invoke(t, &TweenData::onUpdate) || t.runEpoch != epoch) return;
    if (!now.done) {
        t.complete = false;
        return;
    }
    if (t.complete) return;
    t.complete = true;
    if (!Invoke(t, &TweenData::onComplete) || t.runEpoch != epoch) return;
    // A nested tween stays alive for the rewinds and further loops of its sequence, and dies with
    // it.
    if (t.autoKill && !t.nested) KillNow(t);
}

// Runs at the first step past the delay, so a tween starts from where its target is by then, for
// instance where an earlier tween of the sequence left it. On false the tween is dead.
bool TweenRunner::Startup(TweenData& t) {
    Transform* tr = t.hasTarget ? t.target.Get() : nullptr;
    if (t.hasTarget && !tr) {
        KillNow(t, false);
        return false;
    }
    const Vec3 given(t.end);
    switch (t.kind) {
        case TweenKind::Position: {
            const Vec3 current = tr->position();
            t.start = Vec4(current, 0.0f);
            t.end = Vec4(MaskedEnd(current, given, t.axisMask, t.relative), 0.0f);
            break;
        }
        case TweenKind::LocalPosition: {
            const Vec3 current = tr->localPosition();
            t.start = Vec4(current, 0.0f);
            t.end = Vec4(MaskedEnd(current, given, t.axisMask, t.relative), 0.0f);
            break;
        }
        case TweenKind::Scale: {
            const Vec3 current = tr->localScale();
            t.start = Vec4(current, 0.0f);
            t.end = Vec4(MaskedEnd(current, given, t.axisMask, t.relative), 0.0f);
            break;
        }
        case TweenKind::Euler:
        case TweenKind::LocalEuler: {
            const Vec3 current = t.kind == TweenKind::Euler ? tr->eulerAngles() : tr->localEulerAngles();
            Vec3 end = t.relative ? current + given : given;
            // Aims for the same angle by the shorter turn: from 350 to 10 the end becomes 370, so
            // plain interpolation does not swing back through 180.
            if (t.rotateMode == RotateMode::Fast && !t.relative)
                for (int i = 0; i < 3; ++i) end[i] = current[i] + DeltaAngle(current[i], end[i]);
            t.start = Vec4(current, 0.0f);
            t.end = Vec4(end, 0.0f);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const Quat current = t.kind == TweenKind::Rotation ? tr->rotation() : tr->localRotation();
            const Quat target = AsQuat(t.end);
            t.start = AsVec4(current);
            // The offset is multiplied on the right, so a relative turn is about the target's own
            // axes as they stand at the start.
            t.end = AsVec4(t.relative ? glm::normalize(current * target) : target);
            break;
        }
        case TweenKind::Jump: {
            const Vec3 current = tr->position();
            t.start = Vec4(current, 0.0f);
            t.end = Vec4(t.relative ? current + given : given, 0.0f);
            break;
        }
        case TweenKind::PunchPosition: t.start = Vec4(tr->localPosition(), 0.0f); break;
        case TweenKind::PunchScale: t.start = Vec4(tr->localScale(), 0.0f); break;
        case TweenKind::PunchRotation: t.start = AsVec4(tr->localRotation()); break;
        case TweenKind::Value:
            if (t.get) {
                const std::uint32_t generation = t.generation;
                Vec4 current(0.0f);
                if (!Guard(t, [&] { current = t.get(); }) || !Alive(t, generation)) return false;
                t.start = current;
            }
            if (t.relative) t.end = t.start + t.end;
            break;
        case TweenKind::Interval:
        case TweenKind::Sequence:
            break;
    }
    t.started = true;
    return true;
}

void TweenRunner::Apply(TweenData& t, std::int64_t loop, float fraction) {
    // Mirrored before easing, so an odd loop retraces the same curve: 0.25 into loop 1 is eased as
    // 0.75.
    if (t.loopType == LoopType::Yoyo && (loop & 1)) fraction = 1.0f - fraction;
    const float e = EvaluateEase(t.ease, fraction, t.easeParam, t.easePeriod);
    // This form gives the end values exactly at 0 and 1.
    Vec4 value = t.start * (1.0f - e) + t.end * e;
    // Each finished loop adds the whole distance: from 0 to 10, halfway through loop 2 with a
    // linear ease, gives 5 + 20 = 25.
    if (t.loopType == LoopType::Incremental && loop > 0) value += (t.end - t.start) * static_cast<float>(loop);
    Transform* tr = t.hasTarget ? t.target.Get() : nullptr;
    if (t.hasTarget && !tr) return;  // gone: the next pass kills the tween
    switch (t.kind) {
        case TweenKind::Position:
            tr->SetPosition(t.axisMask == 7 ? Vec3(value) : Masked(tr->position(), Vec3(value), t.axisMask));
            break;
        case TweenKind::LocalPosition:
            tr->SetLocalPosition(t.axisMask == 7 ? Vec3(value) : Masked(tr->localPosition(), Vec3(value), t.axisMask));
            break;
        case TweenKind::Scale:
            tr->SetLocalScale(t.axisMask == 7 ? Vec3(value) : Masked(tr->localScale(), Vec3(value), t.axisMask));
            break;
        case TweenKind::Euler: tr->SetEulerAngles(Vec3(value)); break;
        case TweenKind::LocalEuler: tr->SetLocalEulerAngles(Vec3(value)); break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const Quat q = glm::slerp(AsQuat(t.start), AsQuat(t.end), e);
            if (t.kind == TweenKind::Rotation) tr->SetRotation(q);
            else tr->SetLocalRotation(q);
            break;
        }
        case TweenKind::Jump: {
            // Straight from start to end, plus `jumps` parabolic hops of height `jumpPower`.
            const float hops = e * static_cast<float>(std::max(t.jumps, 1));
            const float phase = hops - std::floor(hops);
            Vec3 p(value);
            // With 2 jumps at e = 0.25, hops is 0.5 and 4 × 0.5 × 0.5 = 1, the full height. At e =
            // 1 the phase is 0, so the target lands on the end value.
            p.y += t.jumpPower * 4.0f * phase * (1.0f - phase);
            tr->SetPosition(p);
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation: {
            const Vec3 offset = Vec3(t.end) * PunchWave(e, t.duration, t.vibrato, t.elasticity);
            if (t.kind == TweenKind::PunchPosition) tr->SetLocalPosition(Vec3(t.start) + offset);
            else if (t.kind == TweenKind::PunchScale) tr->SetLocalScale(Vec3(t.start) + offset);
            else tr->SetLocalRotation(AsQuat(t.start) * QuatFromEuler(offset));
            break;
        }
        case TweenKind::Value:
            if (t.set) {
                if (t.roundToInt) value.x = std::round(value.x);
                Guard(t, [&] { t.set(value); });
            }
            break;
        case TweenKind::Interval:
        case TweenKind::Sequence:
            break;
    }
}

void TweenRunner::DriveSequence(TweenData& seq, const Location& now, bool forward) {
    const std::uint32_t generation = seq.generation;
    const std::uint32_t epoch = seq.runEpoch;
    auto ok = [&] { return Alive(seq, generation) && seq.runEpoch == epoch; };
    const double duration = seq.duration;
    auto shown = [&](std::int64_t loop, double position) {
        return seq.loopType == LoopType::Yoyo && (loop & 1) ? duration - position : position;
    };
    const bool fresh = seq.sequenceFresh;
    const std::int64_t prevLoop = fresh ? 0 : seq.sequenceLoop;
    const double prevPosition = fresh ? 0.0 : seq.sequencePosition;
    // Saved before anything is driven: a callback that restarts the sequence rewinds from this
    // place, and its reset values are not overwritten afterwards.
    seq.sequenceFresh = false;
    seq.sequenceLoop = static_cast<int>(now.loop);
    seq.sequencePosition = now.position;
    const double from = shown(prevLoop, prevPosition);
    const double to = shown(now.loop, now.position);
    if (!forward || now.loop == prevLoop) {
        // Going back (a rewind) sets every tween straight to its place; forwards within one loop
        // also passes the callbacks.
        Drive(seq, from, to, forward && fresh);
        // Rewound to the very start: the callbacks there are due again.
        if (!forward && ok() && now.loop == 0 && now.position == 0.0) seq.sequenceFresh = true;
        return;
    }
    // Crossed into a later loop: finish the old one, rewind unless yoyo, play into the new one.
    Drive(seq, from, shown(prevLoop, duration), fresh);
    if (!ok()) return;
    // For a 2 s sequence going from 1.5 in loop 0 to 0.5 in loop 1, restart drives 1.5 to 2, 2 to
    // 0, then 0 to 0.5; yoyo drives 1.5 to 2, then 2 to 1.5. The rewind must not run callbacks,
    // and the last step includes those at 0. A step spanning several loops drives only the first
    // and the last of them.
    if (seq.loopType != LoopType::Yoyo) {
        Drive(seq, duration, 0.0, false);
        if (!ok()) return;
    }
    Drive(seq, shown(now.loop, 0.0), to, true);
}

void TweenRunner::Drive(TweenData& seq, double from, double to, bool loopStart) {
    const std::uint32_t generation = seq.generation;
    const std::uint32_t epoch = seq.runEpoch;
    auto ok = [&] { return Alive(seq, generation) && seq.runEpoch == epoch; };
    // The item list cannot change once the sequence plays, so indices stay good.
    const std::size_t count = seq.items.size();
    if (to >= from) {
        for (std::size_t k = 0; k < count; ++k) {
            SequenceItem& item = seq.items[k];
            if (item.isCallback) {
                // The range leaves out `from`, so a callback at 0.5 runs in the step from 0.3 to
                // 0.5 and not again from 0.5 to 0.8. loopStart lets one exactly at the start
                // through, which no earlier step could have passed.
                const bool passed = (item.at > from && item.at <= to) || (loopStart && item.at == from);
                if (passed && (!Guard(seq, item.callback) || !ok())) return;
                continue;
            }
            TweenData& child = slots_[item.tween];
            if (!child.live) continue;
            if (to < item.at && !child.started) continue;  // not reached yet
            const double local = std::clamp(to - item.at, 0.0, FullDuration(child));
            if (child.started && local == child.elapsed) continue;
            Render(child, local, false);
            if (!ok()) return;
        }
    } else {
        // Undone in reverse, so where two tweens drive the same property the earlier one sets it
        // last and its start value is what remains.
        for (std::size_t k = count; k-- > 0;) {
            SequenceItem& item = seq.items[k];
            if (item.isCallback) continue;
            TweenData& child = slots_[item.tween];
            if (!child.live || (!child.started && child.elapsed == 0.0)) continue;
            const double local = std::clamp(to - item.at, 0.0, FullDuration(child));
            if (local == child.elapsed) continue;
            Render(child, local, false);
            if (!ok()) return;
        }
    }
}

void TweenRunner::CompleteNow(TweenData& t) {
    double end = FullDuration(t);
    if (t.loops < 0 && t.duration > 0.0f) {
        // Forever: the end of the loop under way.
        const double active = std::max(0.0, t.elapsed - t.delay);
        // With delay 1, duration 2 and elapsed 6, active is 5 and the end is 1 + 2 × (2 + 1) = 7.
        end = t.delay + t.duration * (std::floor(active / t.duration) + 1.0);
    }
    Render(t, end, true);
}

void TweenRunner::KillNow(TweenData& t, bool notify) {
    // Also ends the recursion when a callback throws or kills again during a kill.
    if (!t.live) return;
    t.live = false;
    ++t.generation;  // handles read inactive from here on, also inside OnKill
    t.playing = false;
    if (t.kind == TweenKind::Sequence)
        for (std::size_t k = 0; k < t.items.size(); ++k)
            if (!t.items[k].isCallback) KillNow(slots_[t.items[k].tween], notify);
    if (notify && t.onKill) {
        std::function<void()> callback = std::move(t.onKill);
        t.onKill = nullptr;
        Guard(t, callback);
    }
    // The slot is only queued: its closures may be running at this moment.
    pendingFree_.push_back(t.index);
}

bool TweenRunner::Invoke(TweenData& t, std::function<void()> TweenData::*member) {
    std::function<void()>& slot = t.*member;
    if (!slot) return true;
    const std::uint32_t generation = t.generation;
    // Moved out while it runs: the callback may replace itself or kill its own tween.
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    const bool fine = Guard(t, callback);
    // Put back for the next step or restart, unless the callback set a successor or the tween has
    // died.
    if (Alive(t, generation) && !slot) slot = std::move(callback);
    return fine && Alive(t, generation);
}

template <class F>
bool TweenRunner::Guard(TweenData& t, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback threw: ") + e.what() + "; the tween is killed");
    } catch (...) {
        Log::Error("Tween callback threw an unknown exception; the tween is killed");
    }
    // A nested tween cannot be killed alone, so the failure takes the outermost sequence with it.
    // A dead record stops the climb: a throw from OnKill finds its tween already ended, and
    // KillNow returns at once.
    TweenData* root = &t;
    while (root->nested && root->live) root = &slots_[root->parent];
    KillNow(*root);
    return false;
}

void TweenRunner::ReleasePending() {
    // Indices: a closure's destructor may kill more tweens.
    for (std::size_t k = 0; k < pendingFree_.size(); ++k) {
        TweenData& t = slots_[pendingFree_[k]];
        // Cleared before the index goes to free_, so a closure destroyed here that creates a tween
        // cannot be handed this slot half emptied.
        t.target.Reset();
        t.link.Reset();
        t.get = nullptr;
        t.set = nullptr;
        t.onComplete = nullptr;
        t.onUpdate = nullptr;
        t.onKill = nullptr;
        t.items.clear();  // keeps its capacity for the next sequence in this slot
        free_.push_back(t.index);
    }
    pendingFree_.clear();
}

void TweenRunner::Trim() {
    // During a pass, Render and Drive hold references into slots_, so nothing may be dropped.
    if (inPass_) return;
    ReleasePending();
    // Past the last record in use, and past every record a live sequence names.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const TweenData& t = slots_[i];
        if (!t.live) continue;
        keep = std::max(keep, i + 1);
        for (const SequenceItem& item : t.items)
            if (!item.isCallback) keep = std::max<std::size_t>(keep, item.tween + 1);
    }
    if (keep == slots_.size()) return;
    // Remembered for NewSlot, so handles to dropped slots stay inactive when their indices are
    // used again.
    for (std::size_t i = keep; i < slots_.size(); ++i) retiredGeneration_ = std::max(retiredGeneration_, slots_[i].generation);
    slots_.resize(keep);
    slots_.shrink_to_fit();
    // The free list may still name dropped slots, and Create would index past the end with them.
    std::erase_if(free_, [keep](std::uint32_t index) { return index >= keep; });
    free_.shrink_to_fit();
    pendingFree_.shrink_to_fit();
}

}  // namespace engine
