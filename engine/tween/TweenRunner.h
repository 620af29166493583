#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class GameObject;

// Owns and advances every tween, once per frame after the routines (after Update, before
// LateUpdate). Tween records are pooled: made or reused when a tween is created, never while
// advancing. A tween whose target (or link) object is destroyed is killed without OnComplete
// or OnKill.
// Callbacks may create, kill or restart tweens; an exception thrown by one is logged and kills
// its tween. Game code uses Tweens, Tween and Sequence; this is their back end.
class TweenRunner final : public SystemIn<SystemOrder::Tweens> {
public:
    TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner() override;

    // The runner of the running engine, or null.
    static TweenRunner* Current();

    // Settings given to every new tween.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    // Makes room for this many tweens alive at once.
    void Reserve(std::size_t count);

    TweenRef Create(TweenKind kind, float duration);
    TweenData* Resolve(const TweenRef& ref) const;
    int activeCount() const;

    void Kill(const TweenRef& ref, bool complete);
    void Complete(const TweenRef& ref);
    void Restart(const TweenRef& ref);
    void SetPlaying(const TweenRef& ref, bool playing);
    void SetDelay(const TweenRef& ref, float seconds);
    void SetLoops(const TweenRef& ref, int loops, LoopType type);
    void ChangeValues(const TweenRef& ref, const Vec4& from, const Vec4& to, float duration);
    bool IsPlaying(const TweenRef& ref) const;

    enum class Placement { Append, Join, Insert, Prepend };
    void SequenceAdd(const TweenRef& sequence, const TweenRef& tween, Placement placement, float at);
    void SequenceInterval(const TweenRef& sequence, float seconds, bool prepend);
    // `at` < 0: at the current end.
    void SequenceCallback(const TweenRef& sequence, float at, std::function<void()> callback);

    // Tweens aimed at or linked to `object` (sequences holding one included). Returns how many
    // were killed.
    int KillTarget(const GameObject& object, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const GameObject& object) const;

    void AfterUpdate();
    void Run(SystemOrder) override { AfterUpdate(); }
    // Drops the unused records after the last one in use (a level that is gone had its many
    // tweens); handles to dropped records stay dead, as a record made again later in a
    // dropped slot never takes a generation it had.
    void Trim() override;

private:
    struct Location {
        std::int64_t loop = 0;
        double position = 0.0;  // seconds into the loop
        bool done = false;
    };

    bool Alive(const TweenData& t, std::uint32_t generation) const { return t.live && t.generation == generation; }
    TweenData* Editable(const TweenRef& ref, const char* what);
    TweenData* Buildable(const TweenRef& sequence);
    static double FullDuration(const TweenData& t);
    static Location Locate(const TweenData& t, double active, bool forceEnd);

    // Moves `t` to `time` seconds from its start (delay included) and sets its values.
    void Render(TweenData& t, double time, bool forceEnd);
    bool Startup(TweenData& t);
    void Apply(TweenData& t, std::int64_t loop, float fraction);
    void DriveSequence(TweenData& seq, const Location& now, bool forward);
    // Sets every tween of the sequence for the move from `from` to `to` (seconds of one loop,
    // as shown: yoyo loops already mirrored) and fires the callbacks passed going forwards.
    void Drive(TweenData& seq, double from, double to, bool loopStart);
    void CompleteNow(TweenData& t);
    // notify = false: dying with its target, whose components (often what OnKill captures) may
    // be gone already.
    void KillNow(TweenData& t, bool notify = true);
    bool TargetsGone(const TweenData& t) const;
    bool Targets(const TweenData& t, const GameObject& object) const;
    // Runs a callback of `t`; false when `t` died or was restarted meanwhile.
    bool Invoke(TweenData& t, std::function<void()> TweenData::*callback);
    // Runs user code; on an exception logs it and kills `t`.
    template <class F>
    bool Guard(TweenData& t, F&& call);
    void ReleasePending();
    TweenData& NewSlot();

    std::uint32_t id_;
    std::deque<TweenData> slots_;  // a deque keeps records in place while callbacks add more
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_;  // killed; reused after the current pass
    std::uint32_t retiredGeneration_ = 0;  // the highest generation of a dropped record
    std::uint64_t pass_ = 0;
    bool inPass_ = false;
};

}  // namespace engine
