/*
 * Lays out a segment's icons as a grid and then moves their handles between one pool and the
 * per-group lists, so icons are reused. Init builds the grid into the pool and draws a form for
 * each group; Sqawn_Icon later takes random icons out of the pool, and Return_ListHide_Icon puts
 * them back. Entry i of List_inMap_Icon and of List_Id_Icon_inMap describe the same group, and the
 * spawn code relies on that pairing. The pool must be filled before forms are drawn, since drawing
 * takes icons from it.
 */
#include "game/MapControll.h"

#include <algorithm>
#include <string>

#include "data/catalogues/DataGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "data/GameContent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "hero/IconControll.h"

namespace {
constexpr float kGroundSaturation = 0.25f;
constexpr float kGroundValue = 0.87f;

void RemoveFirst(MapControll::IconList& list, const IconControll& icon) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &icon; });
    if (found != list.end()) list.erase(found);
}
}  // namespace

// Integer division leaves a remainder in the pool: 20 icons for 3 groups give 6 each, so 18 are
// shown at first and 2 stay hidden. Zero groups give 0 rather than a division by zero.
int MapControll::Cap() const { return numberTrap > 0 ? Number_Icon_In_Gruond / numberTrap : 0; }

void MapControll::Init() {
    TintGround();
    IconControlls.clear();
    List_inMap_Icon.clear();
    List_Id_Icon_inMap.clear();
    // Sized before any form is drawn, because the draw indexes this list by group. The max keeps a
    // negative count from turning into a huge size.
    List_inMap_Icon.resize(static_cast<std::size_t>(std::max(numberTrap, 0)));
    Instantiate_List_Icon(Number_Icon_In_Gruond, number_Icon_In_a_Row);
    First_RandomIcon_OnMap();
}

void MapControll::TintGround() {
    const engine::Color tint = engine::HSVToRGB(engine::Random::Value(), kGroundSaturation, kGroundValue);
    // The renderer's own material copy, so each segment keeps its own tint.
    if (engine::MeshRenderer* ground = Ground_Mesh.Get()) ground->material().SetColor(engine::Color(tint.r, tint.g, tint.b, 1.0f));
}

void MapControll::Instantiate_List_Icon(int n, int perRow) {
    if (n <= 0) return;
    if (perRow <= 0) {
        engine::Log::Error("MapControll: number_Icon_In_a_Row must be at least 1");
        return;
    }
    engine::Transform* parent = Parent_Instan_Icon.Get();
    const engine::GameObject* original = DataGame ? GameContent::FindTemplate(DataGame->Icon_Template) : nullptr;
    if (!parent || !original) {
        engine::Log::Error("MapControll: no icon template or no Parent_Instan_Icon");
        return;
    }
    // Half a row's width, so the columns are centred: 5 per row at spacing 2 run from −4 to 4.
    const float offX = Space_Instan_X * static_cast<float>(perRow - 1) * 0.5f;
    // Half the span of the occupied rows.
    const int lastRow = n / perRow - (n % perRow == 0 ? 1 : 0);
    // Rows count from 0: 10 icons at 4 per row end in row 2, 8 icons in row 1. At spacing 2 the
    // three rows of the first case lie at −2, 0 and 2.
    const float offZ = Space_Instan_Z * static_cast<float>(lastRow) * 0.5f;
    engine::Engine& engine = engine::Engine::Get();
    IconControlls.reserve(IconControlls.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& copy = engine.Instantiate(*original, parent);
        copy.transform().SetLocalPosition({Space_Instan_X * static_cast<float>(i % perRow) - offX, 0.0f,
                                           Space_Instan_Z * static_cast<float>(i / perRow) - offZ});
        IconControlls.emplace_back(copy.GetComponent<IconControll>());
    }
}

void MapControll::First_RandomIcon_OnMap() {
    IconList& pool = List_Hide_Icon();
    const int cap = Cap();
    for (int i = 0; i < numberTrap; ++i) {
        if (i >= static_cast<int>(idTrap_InMap.size()) || !DataGame) {
            engine::Log::Error("MapControll: group " + std::to_string(i) + " has no obstacle kind");
            // Ends the whole draw instead of skipping the group: a skipped group would shift later
            // ids out of step with List_inMap_Icon.
            return;
        }
        const int kind = idTrap_InMap[static_cast<std::size_t>(i)];
        const auto& table = DataGame->IdHero_Pass_IdTrap;
        if (kind < 0 || kind >= static_cast<int>(table.size()) || table[static_cast<std::size_t>(kind)].empty()) {
            engine::Log::Error("MapControll: no form passes obstacle kind " + std::to_string(kind));
            return;
        }
        const auto& forms = table[static_cast<std::size_t>(kind)];
        const int id = forms[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(forms.size())))];
        List_Id_Icon_inMap.push_back(id);
        IconList& group = List_inMap_Icon[static_cast<std::size_t>(i)];
        for (int n = 0; n < cap && !pool.empty(); ++n) {
            const auto drawn = pool.begin() + engine::Random::Index(static_cast<int>(pool.size()));
            if (IconControll* icon = drawn->Get()) icon->SetActive_Icon(id);
            group.push_back(*drawn);
            pool.erase(drawn);
        }
    }
}

// Needs a non-empty pool, which both loops in Sqawn_Icon ensure. A form that no group offers
// returns true without showing anything; a full group returns false, as more attempts would find
// it just as full. When two groups share a form, the first one is filled.
bool MapControll::SqawnAttempt(int idIcon) {
    IconList& pool = List_Hide_Icon();
    const int drawn = engine::Random::Index(static_cast<int>(pool.size()));
    const auto offered = std::find(List_Id_Icon_inMap.begin(), List_Id_Icon_inMap.end(), idIcon);
    if (offered == List_Id_Icon_inMap.end()) return true;
    IconList& group = List_inMap_Icon[static_cast<std::size_t>(offered - List_Id_Icon_inMap.begin())];
    if (static_cast<int>(group.size()) >= Cap()) return false;
    const auto icon = pool.begin() + drawn;
    if (IconControll* shown = icon->Get()) shown->SetActive_Icon(idIcon);
    group.push_back(*icon);
    pool.erase(icon);
    return true;
}

void MapControll::Sqawn_Icon(int amuontIcon, int idIcon) {
    IconList& pool = List_Hide_Icon();
    // Asking for 10 from a pool of 5 shows at most 3: after the third icon 2 are left, and attempt
    // number 3 is no longer below that.
    if (static_cast<int>(pool.size()) < amuontIcon) {
        // The pool shrinks with every icon shown: stop when the attempt number reaches it.
        for (int i = 0; i < static_cast<int>(pool.size()); ++i)
            if (!SqawnAttempt(idIcon)) return;
    } else {
        for (int i = 0; i < amuontIcon; ++i)
            if (!SqawnAttempt(idIcon)) return;
    }
}

// Call it once per pick-up: a second call would list the icon in the pool twice.
void MapControll::Return_ListHide_Icon(IconControll& icon) {
    List_Hide_Icon().emplace_back(&icon);
    for (IconList& group : List_inMap_Icon) RemoveFirst(group, icon);
}

void MapControll::Instan_Icon_When_Start() {
    IconControlls.clear();
    List_inMap_Icon.assign(static_cast<std::size_t>(std::max(numberTrap, 0)), IconList{});
    Instantiate_List_Icon(Number_Icon_In_Gruond, number_Icon_In_a_Row);
}

engine::Routine MapControll::DelayInstance(float seconds) {
    co_await engine::Wait(seconds);
    Instan_Icon_When_Start();
    First_RandomIcon_OnMap();
}

void MapControll::Delay_Instance_Icon(float a) { engine::StartRoutine(*this, DelayInstance(a)); }
