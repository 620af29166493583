/*
 * Resolves the names of a storage catalogue to templates and keeps a pool of reusable effect
 * copies made from them. Init fills the handles that the effect calls read. A timed effect goes
 * from StartTimedEffect to the TimedEffect routine, which takes a copy through SpawnEffect, waits,
 * and hands it back through ReturnEffect. Both work on idle lists keyed by template, which
 * PrepareEffects tops up ahead of a race. Waiting copies sit under the storage's transform, which
 * is also the root given to SimplePool.
 */
#include "data/catalogues/TemplateStorage.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/render/Material.h"
#include "engine/routine/Wait.h"
#include "framework/SimplePool.h"

// The registered storage answers first. The scenes are searched only when the handle is empty or
// its storage is already being destroyed, and the one found is registered for later calls.
TemplateStorage* TemplateStorage::Instance() {
    if (TemplateStorage* storage = instance.Get(); storage && !storage->IsDestroying()) return storage;
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& engine = engine::Engine::Get();
    std::vector<TemplateStorage*> found = engine.FindObjectsOfType<TemplateStorage>();
    std::erase_if(found, [](TemplateStorage* s) { return s->IsDestroying(); });
    if (found.empty()) return nullptr;
    if (found.size() > 1) {
        engine::Log::Warning("TemplateStorage: there should be only one storage; destroying " +
                             std::to_string(found.size() - 1) + " more");
        for (std::size_t i = 1; i < found.size(); ++i) engine.Destroy(*found[i]);
    }
    instance = found.front();
    return found.front();
}

void TemplateStorage::Awake() {
    instance = this;
    // The object pool keeps its copies, new and idle, under the storage: they outlive levels.
    SimplePool::SetStorage(&transform());
}

void TemplateStorage::OnDestroy() {
    // If a newer storage has woken meanwhile, the pool already points at that one's transform, and
    // its copies must survive this storage's end.
    if (SimplePool::Storage() == &transform()) {
        SimplePool::ClearAllPoolType();
        SimplePool::SetStorage(nullptr);
    }
}

namespace {

// Finds the named template; an empty name is no template.
bool Resolve(const engine::TemplateLibrary& library, const std::string& name, const std::string& member,
             engine::Handle<engine::GameObject>& out, CatalogueError& error) {
    // The first fault sticks: once an error is set, later calls look nothing up, so the error
    // names the first missing template in Init's order. Init can therefore run all its lookups and
    // test once at the end.
    if (!error.empty()) return false;
    if (name.empty()) {
        out = nullptr;
        return true;
    }
    engine::GameObject* found = library.Find(name);
    if (!found) {
        error.field = member;
        error.message = "no template named \"" + name + "\" in the template library";
        return false;
    }
    out = found;
    return true;
}

void ResolveList(const engine::TemplateLibrary& library, const std::vector<std::string>& names, const char* member,
                 std::vector<engine::Handle<engine::GameObject>>& out, CatalogueError& error) {
    // One slot per name, left empty for an empty name, so positions still match the ids that index
    // the list. A missing third pet is reported as Pets[2].
    out.assign(names.size(), {});
    for (std::size_t i = 0; i < names.size(); ++i)
        Resolve(library, names[i], std::string(member) + "[" + std::to_string(i) + "]", out[i], error);
}

}  // namespace

bool TemplateStorage::Init(const StorageContent& content, const engine::TemplateLibrary& library,
                           const std::string& file, CatalogueError& error) {
    // A leftover error from the caller would make every Resolve below give up at once.
    error = CatalogueError{};
    // Everything is resolved before anything is stored, so a failure changes nothing.
    using Template = engine::Handle<engine::GameObject>;
    std::vector<Template> hats, pets;
    Template defaultHat, cartoon, teleport, slow, sword, flame, loot, speedup;
    ResolveList(library, content.Hats, "Hats", hats, error);
    Resolve(library, content.DefaultHat, "DefaultHat", defaultHat, error);
    ResolveList(library, content.Pets, "Pets", pets, error);
    Resolve(library, content.FxCartoon, "FxCartoon", cartoon, error);
    Resolve(library, content.FxTeleport, "FxTeleport", teleport, error);
    Resolve(library, content.FxSlow, "FxSlow", slow, error);
    Resolve(library, content.FxSword, "FxSword", sword, error);
    Resolve(library, content.FxFlame, "FxFlame", flame, error);
    Resolve(library, content.FxLoot, "FxLoot", loot, error);
    Resolve(library, content.FxSpeedup, "FxSpeedup", speedup, error);
    if (!error.empty()) {
        error.file = file;
        return false;
    }
    Hats = std::move(hats);
    DefaultHat = defaultHat;
    skyboxes = content.skyboxes;
    Pets = std::move(pets);
    FxCartoon = cartoon;
    FxTeleport = teleport;
    FxSlow = slow;
    FxSword = sword;
    FxFlame = flame;
    FxLoot = loot;
    FxSpeedup = speedup;
    Shader_Fade = content.Shader_Fade;
    return true;
}

std::shared_ptr<engine::Material> TemplateStorage::FadeMaterial() {
    if (Shader_Fade.empty()) return nullptr;
    // Compared by name because Init may have set another one since. The next call then builds a
    // new material, while holders of the old one keep it alive through their own pointers.
    if (!fadeMaterial_ || fadeMaterial_->name() != Shader_Fade)
        fadeMaterial_ = std::make_shared<engine::Material>(Shader_Fade, "Transparent");
    return fadeMaterial_;
}

engine::GameObject* TemplateStorage::Instan_FxLoot(engine::Transform& parent) {
    engine::GameObject* loot = FxLoot.Get();
    if (!loot) {
        engine::Log::Warning("TemplateStorage.Instan_FxLoot: no loot effect template");
        return nullptr;
    }
    return &SpawnEffect(*loot, parent);
}

// Takes the copy added to the idle list last, and grows the pool when none waits. With 4 copies
// made and all in use, the fifth call makes max(1, 4) = 4 more and made becomes 8; from zero, the
// first call makes 1.
engine::GameObject& TemplateStorage::SpawnEffect(const engine::GameObject& effect, engine::Transform& parent) {
    if (!idle_) idle_ = std::make_unique<std::vector<IdleCopies>>();
    IdleCopies& entry = IdleOf(effect);
    engine::Engine& engine = engine::Engine::Get();
    // Out of copies: as many more as were made so far, so a race reaches the most it shows at
    // once after a few rounds.
    if (entry.copies.empty()) MakeIdle(entry, std::max(1, entry.made));
    while (!entry.copies.empty()) {
        engine::GameObject* copy = entry.copies.back().Get();
        entry.copies.pop_back();
        if (!copy) continue;  // went with its scene meanwhile
        engine::Transform& t = copy->transform();
        const engine::Transform& pose = effect.transform();
        // A reused copy may have been moved while in use, so the template's local pose is written
        // again under the new parent.
        t.SetParent(&parent, false);
        t.SetLocalPosition(pose.localPosition());
        t.SetLocalRotation(pose.localRotation());
        t.SetLocalScale(pose.localScale());
        copy->SetActive(effect.activeSelf());
        return *copy;
    }
    // Reached when the list held nothing but empty handles: it was not empty, so MakeIdle was
    // skipped, and the loop then used it up.
    ++entry.made;
    return engine.Instantiate(effect, &parent);
}

void TemplateStorage::MakeIdle(IdleCopies& entry, int count) {
    engine::Engine& engine = engine::Engine::Get();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine.Instantiate(*entry.effect, &transform());
        copy.SetActive(false);
        entry.copies.emplace_back(copy);
    }
    entry.made += count;
}

void TemplateStorage::PrepareEffects(int racers) {
    if (!idle_) idle_ = std::make_unique<std::vector<IdleCopies>>();
    for (const auto* effect : {&FxCartoon, &FxTeleport, &FxSlow, &FxSword, &FxFlame, &FxLoot, &FxSpeedup}) {
        const engine::GameObject* original = effect->Get();
        if (!original) continue;
        IdleCopies& entry = IdleOf(*original);
        // Copies handed out to the last level's racers went with it: only the waiting ones
        // are left, and a run that fell short grows the pool from those, not from every copy
        // ever made (which would grow it with every level played).
        std::erase_if(entry.copies, [](const engine::Handle<engine::GameObject>& copy) { return !copy; });
        entry.made = static_cast<int>(entry.copies.size());
        // With 4 racers and 3 copies still waiting, made is reset to 3 and one more is made; with
        // 6 waiting, none is made and the extra ones stay.
        if (entry.made < racers) MakeIdle(entry, racers - entry.made);
    }
}

// Finds the entry by the template's address, adding an empty one on first use. The callers create
// idle_ beforehand. An insertion can move the entries, so a returned reference holds only until
// another template is added.
TemplateStorage::IdleCopies& TemplateStorage::IdleOf(const engine::GameObject& effect) {
    auto entry = std::find_if(idle_->begin(), idle_->end(), [&](const IdleCopies& e) { return e.effect == &effect; });
    if (entry == idle_->end()) entry = idle_->insert(idle_->end(), IdleCopies{&effect, 0, {}});
    return *entry;
}

void TemplateStorage::ReturnEffect(const engine::GameObject& effect, engine::GameObject& copy) {
    if (!idle_) idle_ = std::make_unique<std::vector<IdleCopies>>();
    IdleCopies& entry = IdleOf(effect);
    // A copy listed twice would be handed to two callers, and the second would pull it away from
    // the first.
    for (const auto& waiting : entry.copies)
        if (waiting.Get() == &copy) return;  // given back already
    copy.SetActive(false);
    // Under the storage, the copy no longer goes when the racer's level is unloaded.
    copy.transform().SetParent(&transform(), false);
    entry.copies.emplace_back(copy);
}

void TemplateStorage::Instan_FxFlame(float Time, engine::GameObject& parent) {
    StartTimedEffect(FxFlame, Time, parent, "Instan_FxFlame");
}

void TemplateStorage::Instan_FxSlow(float Time, engine::GameObject& parent) {
    StartTimedEffect(FxSlow, Time, parent, "Instan_FxSlow");
}

void TemplateStorage::Instan_FxSpeedup(float Time, engine::GameObject& parent) {
    StartTimedEffect(FxSpeedup, Time, parent, "Instan_FxSpeedup");
}

void TemplateStorage::Instan_FxSword(float Time, engine::GameObject& parent) {
    StartTimedEffect(FxSword, Time, parent, "Instan_FxSword");
}

void TemplateStorage::StartTimedEffect(const engine::Handle<engine::GameObject>& effect, float seconds,
                                       engine::GameObject& parent, const char* name) {
    if (!effect) {
        engine::Log::Warning(std::string("TemplateStorage.") + name + ": no effect template");
        return;
    }
    engine::StartRoutine(*this, TimedEffect(effect, seconds, engine::Handle<engine::Transform>(&parent.transform())));
}

// The handles are passed by value, so they live in the routine's own frame across the wait; the
// effect and the copy are checked again after it.
engine::Routine TemplateStorage::TimedEffect(engine::Handle<engine::GameObject> effect, float seconds,
                                             engine::Handle<engine::Transform> parent) {
    // The first step runs when the routine starts, so effect and parent are still there.
    engine::Handle<engine::GameObject> copy;
    if (TemplateStorage* storage = Instance(); storage && effect && parent)
        copy = &storage->SpawnEffect(*effect, *parent);
    co_await engine::Wait(seconds);
    // The copy went already if its racer's level was unloaded meanwhile.
    engine::GameObject* alive = copy.Get();
    if (!alive) co_return;
    TemplateStorage* storage = Instance();
    // Without a storage or a template there is no idle list to return to, so the copy is
    // destroyed.
    if (storage && effect) storage->ReturnEffect(*effect, *alive);
    else engine::Engine::Get().Destroy(*alive);
}
