#include "data/catalogues/TemplateStorage.h"

#include <cstddef>
#include <vector>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/render/Material.h"
#include "engine/routine/Wait.h"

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

void TemplateStorage::Awake() { instance = this; }

namespace {

// Finds the named template; an empty name is no template.
bool Resolve(const engine::TemplateLibrary& library, const std::string& name, const std::string& member,
             engine::Handle<engine::GameObject>& out, CatalogueError& error) {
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
    out.assign(names.size(), {});
    for (std::size_t i = 0; i < names.size(); ++i)
        Resolve(library, names[i], std::string(member) + "[" + std::to_string(i) + "]", out[i], error);
}

}  // namespace

bool TemplateStorage::Init(const StorageContent& content, const engine::TemplateLibrary& library,
                           const std::string& file, CatalogueError& error) {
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
    return &engine::Engine::Get().Instantiate(*loot, &parent);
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
    engine::StartRoutine(*this, TimedEffect(effect, seconds, engine::Handle<engine::GameObject>(parent)));
}

engine::Routine TemplateStorage::TimedEffect(engine::Handle<engine::GameObject> effect, float seconds,
                                             engine::Handle<engine::GameObject> parent) {
    // The first step runs when the routine starts, so effect and parent are still there.
    engine::Handle<engine::GameObject> copy;
    if (effect && parent) copy = &engine::Engine::Get().Instantiate(*effect, &parent->transform());
    co_await engine::Wait(seconds);
    // The copy went already if its racer's level was unloaded meanwhile.
    if (engine::GameObject* alive = copy.Get()) engine::Engine::Get().Destroy(*alive);
}
