/*
 * Drives the game loop and the life of objects and components, from waking through per-frame hooks
 * to destruction and cloning. Step walks the phases in order, doing the engine's own work for a
 * phase before running the systems registered for it. Waking calls Awake and OnEnable and raises
 * startsWaiting_, which StartPass uses to find components that need Start; RunPass calls hooks on
 * started components only. Destroy just marks and queues, and FlushDestroyed frees in the Destroy
 * phase. Instantiate copies a tree with waking held back until its references are retargeted.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Set by the constructor and cleared last in the destructor, so Get still works while scenes and
// systems are being torn down.
Engine* g_engine = nullptr;
}

Engine::Engine() {
    if (g_engine) {
        Log::Error("Engine: a second engine was created while one exists");
        std::abort();
    }
    g_engine = this;
    Time::Reset();
}

// The delegated constructor has finished before the first factory runs, so a system may call
// Engine::Get while it is being made.
Engine::Engine(const SystemList& systems) : Engine() {
    for (SystemFactory make : systems) AddSystem(make());
}

Engine::~Engine() {
    // Objects go first: their OnDestroy may still talk to the systems.
    scenes_.UnloadAll();
    // The phase lists hold raw pointers to what systems_ owns, so they are emptied first.
    for (auto& list : phases_) list.clear();
    systems_.clear();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        Log::Error("Engine::Get: no engine exists");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // A system is listed once for each phase it names, and within a phase systems run in the order
    // they were added.
    for (SystemOrder phase : system->phases()) phases_[static_cast<std::size_t>(phase)].push_back(system.get());
    systems_.push_back(std::move(system));
}

void Engine::TrimSystems() {
    for (auto& system : systems_) system->Trim();
}

void Engine::RunPhase(SystemOrder phase) {
    // Indices: a system may add another to this very phase, which then runs in it too.
    const auto& list = phases_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->Run(phase);
}

// Calls one hook on every component that may have it and compacts the slot list in the same walk.
// Slots {2, 5, 7} where 5 has lost the hook become {2, 7}: 7 is written over 5's place and the
// resize cuts the tail.
template <class F>
void Engine::RunPass(std::uint8_t hook, F&& call) {
    const std::size_t list = Scene::HookList(hook);
    scenes_.ForEachScene([&](Scene& scene) {
        // Only the objects that may still have the hook, in creation order. Indices, not
        // iterators: hooks may create objects (their slots go last, seen in this pass too).
        std::vector<std::size_t>& slots = scene.hookSlots_[list];
        scene.hookPassRunning_[list] = true;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::size_t slot = slots[i];
            scene.hookPassCursor_[list] = i;
            GameObject* object = slot < scene.objects_.size() ? scene.objects_[slot].get() : nullptr;
            // Released, switched off or without the hook: the list forgets it until it is back.
            if (!object || !object->activeInHierarchy_ || !(object->hooks_ & hook)) continue;
            // `kept` never exceeds `i`, so this write cannot overwrite a slot that is still to be
            // read.
            slots[kept++] = slot;
            std::uint8_t left = 0;  // the hooks the object's components still have
            bool whole = true;
            for (std::size_t j = 0; j < object->components_.size(); ++j) {
                Component* c = object->components_[j].get();
                if (c->started_ && c->enabled_ && !c->destroying_ && (c->hooks_ & hook)) {
                    call(*c);
                    if (!object->activeInHierarchy_) {
                        whole = false;
                        break;
                    }
                }
                // Read after the call, since an empty base hook has just cleared its bit.
                // Components skipped above count as well, so an object with one that has not
                // started yet stays in the list.
                left |= c->hooks_;
            }
            // After a break the later components were not counted, so `left` would lack their
            // bits; the old mask stays.
            if (whole) object->hooks_ = left;
            // Takes back the slot kept above when no component has the hook any more. For Update
            // (bit 2), two components at 0xFD give 0xFD, and 0xFD & 2 is 0.
            if (!(object->hooks_ & hook)) --kept;
        }
        slots.resize(kept);
        scene.EndHookPass(list);
    });
}

// With `start` set, runs Start on every component waiting for it; without, only tells whether one
// is waiting. Returns whether it found any.
bool Engine::StartRound(bool start) {
    bool any = false;
    scenes_.ForEachScene([&](Scene& scene) {
        // What a Start makes waits for the next round, so a chain that never ends is cut off.
        const std::size_t objects = scene.objects_.size();
        // Bounded by the count at the beginning, which leaves new objects for the next round, and
        // by the current size, in case a Start shrinks the list.
        for (std::size_t i = 0; i < objects && i < scene.objects_.size(); ++i) {
            GameObject* object = scene.objects_[i].get();
            if (!object || !object->activeInHierarchy_) continue;
            const std::size_t components = object->components_.size();
            for (std::size_t j = 0; j < components && j < object->components_.size(); ++j) {
                Component* c = object->components_[j].get();
                if (c->started_ || !c->awoken_ || !c->enabled_ || c->destroying_) continue;
                any = true;
                // Leaves the lambda for this scene only; `any` carries the answer out.
                if (!start) return;
                // Set before the call, so a Start that leads back here does not run a second time.
                c->started_ = true;
                c->Start();
                // This Start switched its object off, so the remaining components keep started_
                // false and wait.
                if (!object->activeInHierarchy_) break;
            }
        }
    });
    return any;
}

void Engine::StartPass() {
    // Objects created by a Start also start in this frame, before their first Update; a chain
    // that keeps making more is cut after a few rounds, and says so.
    // Only a wake can give a component a Start to run, so with none since the last round there
    // is nothing to look for.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        if (!startsWaiting_) return;
        // Lowered before the round, so that a wake during the round raises it again and brings on
        // another one.
        startsWaiting_ = false;
        if (!StartRound(true)) return;
    }
    // The flag alone may stand for a component that was since switched off, so StartRound(false)
    // confirms before warning. The flag stays up, which makes the next StartPass carry on.
    if (startsWaiting_ && StartRound(false))
        Log::Warning("Start: objects made by Start kept making more for " + std::to_string(kRounds) +
                     " rounds; the rest start next frame");
}

// Spends frame time in whole fixed steps and carries the rest over: with a step of 0.02, a frame
// of 0.05 runs two steps and leaves 0.01 for the next frame.
void Engine::FixedSteps(float scaled) {
    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // The hold and the time scale are read before each step, so a hook that stops time also stops
    // the steps still due. The 1e-6 lets a sum that rounding left just short of a step count as
    // full, and a step of zero would never end the loop.
    while (!Time::held && Time::timeScale > 0.0f && step > 0.0 && fixedAccumulator_ + 1e-6 >= step) {
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        RunPass(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        RunPhase(SystemOrder::FixedUpdate);
        RunPhase(SystemOrder::Physics);
        Time::inFixedTimeStep = false;
        // Hooks saw the fixed step as deltaTime; the phases after this need the frame's value
        // back.
        Time::deltaTime = scaled;
    }
}

void Engine::Step(float unscaledDt) {
    Time::unscaledDeltaTime = unscaledDt;
    Time::unscaledTime += unscaledDt;
    ++Time::frameCount;
    // The frame time is capped before scaling: with a maximum of 0.1 and a scale of 0.5, a frame
    // of 0.5 gives 0.05. The unscaled times above are not capped.
    const float scaled = Time::held ? 0.0f : std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;

    // Each phase: the engine's own work for it first, then the systems that name it.
    for (std::size_t i = 0; i < kSystemOrderCount; ++i) {
        const auto phase = static_cast<SystemOrder>(i);
        switch (phase) {
            case SystemOrder::SceneRequests:
                scenes_.ProcessRequests();
                break;
            case SystemOrder::Start:
                StartPass();
                break;
            case SystemOrder::FixedUpdate:
                FixedSteps(scaled);
                // Skips RunPhase below, because FixedSteps has already run this phase's systems
                // once per step.
                continue;
            case SystemOrder::Physics:
                continue;  // ran inside each fixed step
            case SystemOrder::Update:
                // Components woken since the previous StartPass get their Start here; RunPass
                // passes over any whose started_ is false.
                StartPass();
                RunPass(Component::kUpdate, [](Component& c) { c.Update(); });
                break;
            case SystemOrder::LateUpdate:
                RunPass(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
                break;
            case SystemOrder::Destroy:
                // Runs before the flush, so an object whose delay ends now is freed in this same
                // frame.
                RunTimedDestroys();
                FlushDestroyed();
                break;
            default:
                break;
        }
        RunPhase(phase);
    }
}

void Engine::Wake(Component& component) {
    // Kept as a handle, because the component may be gone by the time the outermost defer ends.
    if (deferDepth_ > 0) pendingWake_.emplace_back(component);
    else WakeNow(component);
}

void Engine::WakeNow(Component& c) {
    // A component on an inactive object stays unawoken, and needs another Wake once the object is
    // active.
    if (c.destroying_ || !c.gameObject_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Raised before the hook, so a wake caused by Awake itself cannot call it twice.
        // enableCalled_ below works the same way.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have switched the object or the component off.
    if (c.enabled_ && !c.enableCalled_ && !c.destroying_ && c.gameObject_->activeInHierarchy_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (!c.started_) startsWaiting_ = true;
}

void Engine::EndDefer() {
    // Only the outermost defer wakes anything; at depth 2 this drops to 1 and the list keeps
    // growing.
    if (--deferDepth_ > 0) return;
    std::vector<Handle<Component>> pending;
    // The hooks may open and end a defer of their own, which fills pendingWake_ again; the swap
    // keeps that apart from the list being walked.
    pending.swap(pendingWake_);
    for (auto& h : pending)
        if (Component* c = h.Get()) WakeNow(*c);
}

// Marks the object and refreshes its active state at once, but the memory stays until
// FlushDestroyed, so pointers to it hold for now. A second call does nothing.
void Engine::Destroy(GameObject& object) {
    if (object.destroying_) return;
    object.MarkDestroying();
    object.RefreshActive();
    destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    if (component.enableCalled_) {
        // Cleared first, so each OnEnable is answered by one OnDisable even if the hook comes back
        // here.
        component.enableCalled_ = false;
        component.OnDisable();
    }
    destroyComponents_.emplace_back(component);
}

// A delay of zero or less is the plain Destroy. Otherwise the object stays untouched until
// RunTimedDestroys has counted the delay down.
void Engine::Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) Destroy(object);
    else timedDestroys_.push_back({Handle<GameObject>(object), delay});
}

void Engine::RunTimedDestroys() {
    if (timedDestroys_.empty()) return;
    for (auto& t : timedDestroys_) {
        // Counts scaled time, so the delay stands still while time is held. With frames of 0.02, a
        // delay of 0.05 ends in the third.
        t.remaining -= Time::deltaTime;
        if (t.remaining <= 0.0f)
            if (GameObject* o = t.object.Get()) Destroy(*o);
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.remaining <= 0.0f || !t.object; });
}

// Each turn swaps both queues into locals, so what OnDestroy queues lands in fresh lists for the
// next turn. Components go before objects: one destroyed along with its object has left the
// component list by then and does not get OnDestroy twice.
void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents_);
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            if (c->awoken_) c->OnDestroy();
            auto& list = c->gameObject_->components_;
            // Looked up only after OnDestroy, which may have changed the list. The erase frees the
            // component.
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyObjects_);
        // An object queued together with its parent may already have gone with the parent's tree;
        // its handle then gives null.
        for (auto& h : objects)
            if (GameObject* o = h.Get()) DestroyObjectNow(*o);
    }
    scenes_.ForEachScene([](Scene& s) { s.Compact(); });
}

void Engine::DestroyObjectNow(GameObject& root) {
    // Collects the tree level by level, so a parent stands before its children: a root with
    // children A and B, and C under A, gives root, A, B, C. OnDestroy runs in that order, while
    // the release walks it backwards.
    std::vector<Handle<GameObject>> subtree{Handle<GameObject>(root)};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children()) subtree.emplace_back(child->gameObject());
    for (auto& h : subtree) {
        GameObject* o = h.Get();
        if (!o) continue;
        // Indexed with a live size, since OnDestroy may add components.
        for (std::size_t j = 0; j < o->components_.size(); ++j)
            if (o->components_[j]->awoken_) o->components_[j]->OnDestroy();
    }
    if (!root.transform().parent_) {
        // nothing to detach
    } else {
        // Only the root has a parent that outlives this call, and that parent must not keep a
        // pointer to a freed Transform.
        std::erase(root.transform().parent_->children_, &root.transform());
        root.transform().parent_ = nullptr;
    }
    // Children before parents; each object's unique_ptr dies as its slot is released.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (GameObject* o = it->Get()) o->scene().Release(*o).reset();
}

// The first match wins, in scene order and then object order, though the walk still visits the
// rest. Inactive objects are not found, and no match gives null.
GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    scenes_.ForEachScene([&](Scene& s) {
        for (const auto& o : s.objects())
            if (!found && o && o->activeInHierarchy() && o->name() == name) found = o.get();
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    scenes_.ForEachScene([&](Scene& s) {
        for (const auto& o : s.objects())
            if (!found && o && o->activeInHierarchy() && o->CompareTag(tag)) found = o.get();
    });
    return found;
}

// Appends to `out` without clearing it.
void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    scenes_.ForEachScene([&](Scene& s) {
        for (const auto& o : s.objects())
            if (o && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    });
}

// ---- Cloning ----

class ObjectCloner {
public:
    static GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                                 std::unordered_map<const Object*, Object*>& map, CloneFixups& fixups) {
        GameObject& copy = scene.CreateObject(original.name(), nullptr);
        copy.activeSelf_ = original.activeSelf_;
        copy.RefreshActive();
        copy.tag_ = original.tag_;
        copy.layer_ = original.layer_;
        const Transform& from = original.transform();
        Transform& to = copy.transform();
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        if (parent) to.SetParent(parent, false);
        // Every original object, Transform and component gets an entry leading to its copy, which
        // Retarget needs once the whole tree exists.
        map[&original] = &copy;
        map[&from] = &to;
        // Starts at 1 because the Transform comes first: CreateObject made the copy's, and it was
        // filled in by hand above.
        for (std::size_t i = 1; i < original.components_.size(); ++i) {
            const Component& c = *original.components_[i];
            if (c.destroying_) continue;
            std::unique_ptr<Component> clone;
            {
                // The inner block ends the scope right after Clone, so Attach and the recursion
                // run outside it.
                CloneFixups::CopyScope copying(fixups);
                clone = c.Clone();
            }
            if (!clone) {
                Log::Warning("Instantiate: a component of '" + original.name() + "' cannot be copied and is left out");
                continue;
            }
            // Must come before the move below, which leaves `clone` empty.
            map[&c] = clone.get();
            copy.Attach(std::move(clone), c.cloner_);
        }
        for (Transform* child : from.children())
            CloneTree(child->gameObject(), scene, &to, map, fixups);
        return copy;
    }
};

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    // The parent's scene wins, then the active scene, and the persistent one when no scene is
    // active.
    Scene& scene = parent ? parent->gameObject().scene()
                          : (scenes_.activeScene() ? *scenes_.activeScene() : scenes_.persistentScene());
    return InstantiateInto(original, scene, parent);
}

GameObject& Engine::Instantiate(const GameObject& original, Scene& scene) {
    return InstantiateInto(original, scene, nullptr);
}

GameObject& Engine::InstantiateInto(const GameObject& original, Scene& scene, Transform* parent) {
    // Declared first and so destroyed last: the copies wake only after Retarget, with the whole
    // tree in place. If the caller already holds a defer, they wait for that one to end.
    DeferWake defer(*this);
    std::unordered_map<const Object*, Object*> map;
    CloneFixups fixups;
    GameObject& copy = ObjectCloner::CloneTree(original, scene, parent, map, fixups);
    fixups.Retarget(map);
    return copy;
}

}  // namespace engine
