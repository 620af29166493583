#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/catalogues/CatalogueError.h"
#include "data/catalogues/StorageContent.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Material;
class TemplateLibrary;
class Transform;
}  // namespace engine

// The content storage: templates and effects shared by the whole game, on one object of the
// main scene, and the small timed-effect operations. Templates live in the content template
// library (they never wake); the storage keeps weak handles to them.
class TemplateStorage : public engine::Component {
public:
    // The single storage: the one created last; if none is registered, the first found in the
    // loaded scenes (any others are destroyed, with a warning). Null when there is none.
    static TemplateStorage* Instance();

    // Not read by any behaviour.
    std::vector<engine::Handle<engine::GameObject>> Hats;
    engine::Handle<engine::GameObject> DefaultHat;
    // Sky material names; one is drawn per level.
    std::vector<std::string> skyboxes;
    // Pet templates by pet id; each root carries the pet's follow component.
    std::vector<engine::Handle<engine::GameObject>> Pets;
    engine::Handle<engine::GameObject> FxCartoon;
    engine::Handle<engine::GameObject> FxTeleport;
    engine::Handle<engine::GameObject> FxSlow;
    engine::Handle<engine::GameObject> FxSword;
    engine::Handle<engine::GameObject> FxFlame;
    engine::Handle<engine::GameObject> FxLoot;
    engine::Handle<engine::GameObject> FxSpeedup;
    // Material name of faded high walls.
    std::string Shader_Fade;

    // The material named Shader_Fade (the drawing client knows it by that name), made on first
    // use and shared by every faded wall; null when no name is set.
    std::shared_ptr<engine::Material> FadeMaterial();

    // Takes the storage's content from its catalogue, finding every template it names in the
    // library. A name the library lacks fails with an error naming `file` and the member, and
    // leaves the storage as it was.
    bool Init(const StorageContent& content, const engine::TemplateLibrary& library, const std::string& file,
              CatalogueError& error);

    // A copy of FxLoot under `parent`, kept by the caller (the racer's aura) until it gives it
    // back with ReturnEffect; null when there is no loot template.
    engine::GameObject* Instan_FxLoot(engine::Transform& parent);
    // Timed effects: a copy of the effect under `parent` (it moves with the racer), given back
    // after `Time` seconds of game time. Each call shows its own copy. The sequence runs on
    // the storage's object, so it ends early only if the storage itself goes.
    void Instan_FxFlame(float Time, engine::GameObject& parent);
    void Instan_FxSlow(float Time, engine::GameObject& parent);
    void Instan_FxSpeedup(float Time, engine::GameObject& parent);
    void Instan_FxSword(float Time, engine::GameObject& parent);

    // Effects are reused rather than made and destroyed while racing: a copy given back waits,
    // inactive, under the storage's object for the next call for its template.
    // A copy of `effect` under `parent`, placed as a new copy would be (the template's local
    // pose): a waiting one when there is one.
    engine::GameObject& SpawnEffect(const engine::GameObject& effect, engine::Transform& parent);
    // Gives back a copy of `effect` that SpawnEffect handed out.
    void ReturnEffect(const engine::GameObject& effect, engine::GameObject& copy);
    // Has a copy of every effect for each of `racers` made ahead (a level calls it as it
    // starts), so the race itself makes none.
    void PrepareEffects(int racers);
    // Shows a copy of `effect` under `parent` for `seconds` of game time (to run as a routine).
    static engine::Routine TimedEffect(engine::Handle<engine::GameObject> effect, float seconds,
                                       engine::Handle<engine::Transform> parent);

private:
    struct IdleCopies {
        const engine::GameObject* effect;
        int made;  // copies of this effect alive (counted again as each level starts)
        std::vector<engine::Handle<engine::GameObject>> copies;
    };
    IdleCopies& IdleOf(const engine::GameObject& effect);
    void MakeIdle(IdleCopies& entry, int count);

    // Awake: the storage is created; it becomes the instance.
    void Awake() override;
    // OnDestroy: the pool's copies go with the storage they were kept under.
    void OnDestroy() override;

    void StartTimedEffect(const engine::Handle<engine::GameObject>& effect, float seconds, engine::GameObject& parent,
                          const char* name);


    std::shared_ptr<engine::Material> fadeMaterial_;
    engine::Fresh<std::vector<IdleCopies>> idle_;  // by template, in first-use order

    inline static engine::Handle<TemplateStorage> instance;
};
