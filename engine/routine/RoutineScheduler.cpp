#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineFrameHeap.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
std::uint32_t g_nextId = 1;
// Float frame times summed in double fall a hair short of round durations (50 × 0.02f < 1).
constexpr double kTimeTolerance = 1e-6;
constexpr std::size_t kFirstBatch = 16;  // routine records made at once, at first
}  // namespace

bool RoutineState::OwnerAlive() const {
    const Component* c = owner.Get();
    if (!c || c->IsDestroying()) return false;
    const GameObject& object = c->gameObject();
    return object.activeInHierarchy() && object.deactivationCount() == ownerDeactivations;
}

void RoutineState::Suspend(RoutineWait kind, float waitSeconds, const std::function<bool()>* predicate,
                           std::coroutine_handle<> leafFrame) {
    leaf = leafFrame;
    wait = kind;
    seconds = waitSeconds;
    elapsed = 0.0;
    until = predicate;
    waitFrame = Time::frameCount;
    waitBeganAtEndOfFrame = scheduler && scheduler->inEndOfFramePass_;
}

void RoutineState::Fail(const char* what) {
    failed = true;
    const Component* c = owner.Get();
    const std::string name = c ? c->gameObject().name() : std::string("(gone)");
    Log::Error("Routine on '" + name + "' threw: " + what + "; the routine is stopped");
}

RoutineScheduler::RoutineScheduler() : id_(g_nextId++) { g_current = this; }

void RoutineScheduler::Trim() { RoutineFrameHeap::Trim(); }

RoutineScheduler::~RoutineScheduler() {
    // Indices: a destructor in a frame may still start a routine.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].live) Finish(states_[i]);
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineState& RoutineScheduler::Acquire() {
    if (free_.empty()) {
        // Records come in batches as large as all so far: a level reaches the most routines it
        // runs at once in a few steps, and starting one after that costs no allocation.
        const std::size_t first = states_.size();
        const std::size_t batch = std::max<std::size_t>(kFirstBatch, first);
        free_.reserve(first + batch);  // so that Finish never allocates
        for (std::size_t i = 0; i < batch; ++i) {
            RoutineState& s = states_.emplace_back();
            s.index = static_cast<std::uint32_t>(first + i);
            s.scheduler = this;
        }
        // The lowest index on top, so records are handed out in order.
        for (std::size_t i = first + batch; i-- > first;) free_.push_back(static_cast<std::uint32_t>(i));
    }
    RoutineState& s = states_[free_.back()];
    free_.pop_back();
    return s;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    GameObject& object = owner.gameObject();
    if (!object.activeInHierarchy() || owner.IsDestroying()) {
        Log::Warning("StartRoutine: '" + object.name() + "' is inactive; the routine does not run");
        return {};
    }
    RoutineState& s = Acquire();
    Routine::Handle root = routine.Release();
    root.promise().state = &s;
    s.root = root;
    s.leaf = root;
    s.owner.Reset(&owner);
    s.ownerDeactivations = object.deactivationCount();
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    s.failed = false;
    s.wait = RoutineWait::None;
    s.until = nullptr;
    const RoutineHandle handle{id_, s.index, s.generation};
    Resume(s);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.wait = RoutineWait::None;
    // A trampoline: each frame that hands over to another (a nested step starting or ending)
    // suspends first and is then left for the next one, so the stack never grows by a hop.
    do {
        s.hop = false;
        s.leaf.resume();
    } while (s.hop && s.MayContinue());
    s.hop = false;
    s.running = false;
    if (s.root.done() || !s.MayContinue()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (!s.live) return;
    s.live = false;
    ++s.generation;  // handles go stale before any destructor in the frame can look
    std::coroutine_handle<> root = s.root;
    s.root = {};
    s.leaf = {};
    s.owner.Reset();
    s.until = nullptr;
    s.wait = RoutineWait::None;
    if (root) root.destroy();  // nested frames die with the frames awaiting them
    free_.push_back(s.index);
}

RoutineState* RoutineScheduler::Lookup(RoutineHandle h) const {
    if (h.scheduler != id_ || h.index >= states_.size()) return nullptr;
    const RoutineState& s = states_[h.index];
    if (!s.live || s.generation != h.generation) return nullptr;
    return const_cast<RoutineState*>(&s);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* s = Lookup(handle);
    if (!s) return;
    if (s->running) s->stopRequested = true;  // its own step (or one it started) stopped it
    else Finish(*s);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = states_[i];
        if (!s.live || s.owner.Get() != &owner) continue;
        if (s.running) s.stopRequested = true;
        else Finish(s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* s = Lookup(handle);
    return s && s->MayContinue();
}

int RoutineScheduler::runningCount() const {
    int n = 0;
    for (const RoutineState& s : states_)
        if (s.live) ++n;
    return n;
}

bool RoutineScheduler::WaitIsOver(RoutineState& s) {
    switch (s.wait) {
        case RoutineWait::Scaled:
            s.elapsed += Time::deltaTime;
            return s.elapsed + kTimeTolerance >= s.seconds;
        case RoutineWait::Realtime:
            s.elapsed += Time::unscaledDeltaTime;
            return s.elapsed + kTimeTolerance >= s.seconds;
        case RoutineWait::Frame:
            return true;
        case RoutineWait::Until:
            if (!s.until || !*s.until) return true;
            try {
                return (*s.until)();
            } catch (const std::exception& e) {
                s.Fail(e.what());
            } catch (...) {
                s.Fail("unknown exception");
            }
            return false;
        case RoutineWait::EndOfFrame:
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineScheduler::AfterUpdate() {
    // Indices, not iterators: a step may start routines (records are added or reused).
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = states_[i];
        if (!s.live || s.running) continue;
        if (!s.OwnerAlive()) {
            Finish(s);
            continue;
        }
        // Waits begun this frame (in Update, or by a routine resumed or started in this very
        // pass) are first looked at in the next frame.
        if (s.waitFrame >= Time::frameCount) continue;
        if (!WaitIsOver(s)) {
            if (s.failed) Finish(s);
            continue;
        }
        Resume(s);
    }
}

void RoutineScheduler::EndFrame() {
    inEndOfFramePass_ = true;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = states_[i];
        if (!s.live || s.running) continue;
        if (!s.OwnerAlive()) {
            Finish(s);
            continue;
        }
        if (s.wait != RoutineWait::EndOfFrame) continue;
        if (s.waitFrame == Time::frameCount && s.waitBeganAtEndOfFrame) continue;
        Resume(s);
    }
    inEndOfFramePass_ = false;
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return Engine::Get().System<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void StopAllRoutines(const Component& owner) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(owner);
}

bool IsRunning(RoutineHandle handle) {
    const RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(handle);
}

}  // namespace engine
