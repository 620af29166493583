/*
 * Steers the hero by rebuilding a flat picture of the current stage from the live game objects on
 * each Race call, letting the planner decide on it and putting the answer on the stick. Read fills
 * that picture and first runs LearnLevel when the level differs from the remembered one, so the
 * searches by tag are not repeated every frame. Hazards and keys are kept between frames as
 * handles and must be tested before use. Duel taps take a separate path through duel_.
 */
#include "app/RaceStrategy.h"

#include <algorithm>
#include <cmath>

#include "data/catalogues/DataGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"

namespace {

// World z becomes the y of the flat vector: (3, 1, 7) turns into (3, 7). The planner relies on
// this when it compares hero.y with a lane's entryZ.
engine::Vec2 Ground(const engine::Vec3& p) { return engine::Vec2(p.x, p.z); }

// How far a volume reaches across the ground from its object's position.
float GroundReach(const engine::Collider& collider) {
    // The result is the radius of a circle about the object's position, not about the volume's
    // centre, so the centre's offset is added. A box 2 by 2 at scale 1 reaches 1.41 when centred
    // and 2.41 when its centre lies 1 to the side.
    const engine::ColliderShape shape = collider.shape();
    const engine::Vec3 scale = collider.transform().lossyScale();
    const float offset = std::hypot(shape.center.x * scale.x, shape.center.z * scale.z);
    switch (shape.kind) {
        case engine::ColliderShape::Kind::Box:
            return offset + 0.5f * std::hypot(shape.size.x * scale.x, shape.size.z * scale.z);
        case engine::ColliderShape::Kind::Sphere:
        case engine::ColliderShape::Kind::Capsule:
            return offset + shape.radius * std::max(std::abs(scale.x), std::abs(scale.z));
        // A mesh has no size to read here, so it leaves the switch and is treated as one unit wide
        // times the larger ground scale.
        case engine::ColliderShape::Kind::Mesh: break;
    }
    return offset + 0.5f * std::max(std::abs(scale.x), std::abs(scale.z));
}

// How far a box volume reaches either side of its object along x.
void ExtentX(const engine::Collider& collider, float& minX, float& maxX) {
    // Only the box size is read, so the caller checks the shape's kind first. With the object at x
    // = 1, centre 0.5, size 4 and scale 2, the middle is 2 and the half width 4, giving -2 to 6.
    const engine::ColliderShape shape = collider.shape();
    const engine::Vec3 scale = collider.transform().lossyScale();
    const float middle = collider.transform().position().x + shape.center.x * scale.x;
    // Without abs a mirrored object, with a negative scale, would swap the two limits.
    const float half = 0.5f * std::abs(shape.size.x * scale.x);
    minX = middle - half;
    maxX = middle + half;
}

}  // namespace

void RaceStrategy::LearnLevel(LevelManager& level) {
    // Remembering the level here is what keeps Read from searching again on the next frame.
    level_ = &level;
    hazards_.clear();
    for (const char* tag : kAvoidTags) {
        found_.clear();
        engine::Engine::Get().FindGameObjectsWithTag(tag, found_);
        // The search covers the whole engine, so objects belonging to another scene are filtered
        // out.
        for (engine::GameObject* object : found_)
            if (&object->scene() == &level.gameObject().scene()) hazards_.emplace_back(object);
    }
    keys_.clear();
    found_.clear();
    engine::Engine::Get().FindGameObjectsWithTag("Key", found_);
    // An object tagged Key counts only when it carries a TrackKey, since Read needs that component
    // to ask whether the key is waiting.
    for (engine::GameObject* object : found_)
        if (&object->scene() == &level.gameObject().scene())
            if (TrackKey* key = object->GetComponent<TrackKey>()) keys_.emplace_back(key);
    // One icon stands for all: the first segment whose first icon has a child with a collider sets
    // the radius, and the loop ends there. If none has one, iconRadius is left unchanged.
    for (const auto& map : level.MapControlls) {
        const MapControll* segment = map.Get();
        if (!segment || segment->IconControlls.empty()) continue;
        const IconControll* icon = segment->IconControlls.front().Get();
        const EachIconControll* child = icon && !icon->List_Icon.empty() ? icon->List_Icon.front().Get() : nullptr;
        if (const engine::Collider* volume = child ? child->gameObject().GetComponent<engine::Collider>() : nullptr) {
            view_.iconRadius = GroundReach(*volume);
            break;
        }
    }
}

void RaceStrategy::Read(LevelManager& level) {
    // Must come before anything else is read, because hazards_ and keys_ would otherwise still
    // belong to the previous level.
    if (level_.Get() != &level) LearnLevel(level);
    view_.ClearStage();
    view_.passes = level.DataGame ? &level.DataGame->IdHero_Pass_IdTrap : nullptr;

    const CharacterControll* hero = level.Player.Get();
    // With no hero, or one that is dead or boxing, this is false and the planner returns its
    // default decision, so Race centres the stick.
    view_.canSteer = hero && !hero->isDie && !hero->isBoxing;
    if (!hero) return;
    view_.hero = Ground(hero->transform().position());
    if (const engine::Collider* body = hero->colli.Get()) view_.heroRadius = GroundReach(*body);
    view_.form = static_cast<int>(hero->TypeHuman);
    view_.icons = hero->HasIcon;
    view_.maxIcons = hero->Max_Icon_In_Player;
    view_.formChosen = hero->isChoose_First_Icon;
    view_.inLane = hero->TrueBridge;
    view_.stage = hero->lv;

    const int stage = view_.stage;
    // Stages count from 1 while both lists count from 0. For a stage outside either list no lane
    // is added, and the planner waits when it has no lanes.
    if (stage < 1 || stage > static_cast<int>(level.MapControlls.size()) ||
        stage > static_cast<int>(level.TrapControlls.size()))
        return;
    if (const MapControll* segment = level.MapControlls[static_cast<std::size_t>(stage - 1)].Get()) {
        const engine::MeshRenderer* ground = segment->Ground_Mesh.Get();
        const engine::Collider* floor = ground ? ground->gameObject().GetComponent<engine::Collider>() : nullptr;
        // Other shapes do not give a usable size along x, so the ground limits are not set from
        // them.
        if (floor && floor->shape().kind == engine::ColliderShape::Kind::Box)
            ExtentX(*floor, view_.groundMinX, view_.groundMaxX);
        view_.offeredForms.assign(segment->List_Id_Icon_inMap.begin(), segment->List_Id_Icon_inMap.end());
        for (const MapControll::IconList& group : segment->List_inMap_Icon)
            for (const auto& handle : group) {
                const IconControll* icon = handle.Get();
                // Hidden icons cannot be collected, and those of type Human are not offered to the
                // planner as a form to take.
                if (!icon || icon->typeIcon == TypeHuman::Human || !icon->gameObject().activeInHierarchy()) continue;
                view_.shownIcons.push_back({Ground(icon->transform().position()), static_cast<int>(icon->typeIcon)});
            }
    }
    for (const auto& handle : level.TrapControlls[static_cast<std::size_t>(stage - 1)].list) {
        const TrapControll* lane = handle.Get();
        if (!lane) continue;
        RaceView::Lane seen;
        seen.kind = static_cast<int>(lane->typeTrap);
        seen.x = lane->transform().position().x;
        const engine::Transform* entry = lane->Position_Bot_GoBridge.Get();
        // A lane without an entry point falls back to its own position.
        seen.entryZ = entry ? entry->position().z : lane->transform().position().z;
        // Every piece's cost, and one icon kept: paying the last one ends the form.
        seen.need = 1;
        // Pieces costing 3 and 4 give a need of 1 + 3 + 4 = 8.
        for (const auto& piece : lane->eachTrapControlls)
            if (const EachTrapControll* p = piece.Get()) seen.need += p->Icon_Pass_Trap;
        // Empty handles are skipped above, so a lane's index here can differ from its place in
        // TrapControlls; decision_.lane refers to this list.
        view_.lanes.push_back(seen);
    }
    view_.keyWaiting = false;
    for (const auto& handle : keys_)
        if (const TrackKey* key = handle.Get(); key && key->IsWaiting()) {
            // The loop runs on, so with several keys waiting the last one in keys_ is the target.
            view_.keyWaiting = true;
            view_.key = Ground(key->transform().position());
        }
    for (const auto& handle : hazards_) {
        const engine::GameObject* hazard = handle.Get();
        // A handle may have gone empty since LearnLevel, and an inactive hazard should not force a
        // detour.
        if (!hazard || !hazard->activeInHierarchy()) continue;
        const engine::Collider* volume = hazard->GetComponent<engine::Collider>();
        // A hazard without a collider is given a radius of 1.
        view_.hazards.push_back({Ground(hazard->transform().position()), volume ? GroundReach(*volume) : 1.0f});
    }
}

// The order matters: the planner works only from view_, so Read has to refresh it first. The stick
// is set on every call, even to zero, so an old direction does not linger.
void RaceStrategy::Race(LevelManager& level, engine::VirtualJoystick& stick) {
    Read(level);
    decision_ = planner_.Plan(view_);
    stick.SetDirection(decision_.stick);
}

// Uses neither view_ nor decision_, so it does not depend on Race having run; duel_ gets the
// frame's length with each call.
bool RaceStrategy::TapDuel(const UiController& screens) { return duel_.WantsTap(screens, engine::Time::deltaTime); }
