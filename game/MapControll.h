#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {
class MeshRenderer;
}

class DataGame;
class IconControll;

// The flat ground segment that begins a stage. It offers only forms that can overcome one of
// the stage's obstacle kinds, lays the icons out in a grid, shows a fixed share per offered
// form, and shows icons again when racers spend or drop theirs.
class MapControll : public engine::Component {
public:
    using IconList = std::vector<engine::Handle<IconControll>>;

    // --- Settings (level content) ---
    // Provides Icon_Template and IdHero_Pass_IdTrap.
    std::shared_ptr<::DataGame> DataGame;
    // Icons are created under it; the grid is laid out in its local space.
    engine::Handle<engine::Transform> Parent_Instan_Icon;
    // The segment's ground, tinted by Init.
    engine::Handle<engine::MeshRenderer> Ground_Mesh;
    // Icon groups on this segment (one per obstacle kind of the stage, at most kMaxGroups), and
    // their kinds; icons laid out on the ground (at most kMaxIcons).
    static constexpr int kMaxGroups = 8;
    static constexpr int kMaxIcons = 256;
    int numberTrap = 0;
    std::vector<int> idTrap_InMap;
    int Number_Icon_In_Gruond = 0;
    int number_Icon_In_a_Row = 0;
    float Space_Instan_X = 0.0f;
    float Space_Instan_Z = 0.0f;
    // Most icons a racer may hold here, and a bot's collecting bounds; racers copy them.
    int Max_Icon = 0;
    int MaxFind_Icon = 0;
    int MinFind_Icon = 0;
    bool hasTrap = false;
    int idMap = 0;

    // --- Run-time state ---
    // The pool of hidden icons (free slots); List_Hide_Icon is the same list.
    IconList IconControlls;
    IconList& List_Hide_Icon() { return IconControlls; }
    // Entry i: the icons shown for group i.
    std::vector<IconList> List_inMap_Icon;
    // Entry i: the form (TypeHuman value) of group i.
    std::vector<int> List_Id_Icon_inMap;

    // Icons a group shows at most: Number_Icon_In_Gruond / numberTrap (0 without groups).
    int Cap() const;

    // Once, when the level starts: tint, grid, pool, first icons.
    void Init();
    // Shows up to amuontIcon more icons of form idIcon from the pool.
    void Sqawn_Icon(int amuontIcon, int idIcon);
    void Big_Sqawn_When_New_Lv(int Tru, int idIcon) { Sqawn_Icon(Cap() - Tru, idIcon); }
    // A picked-up icon goes back to the pool and leaves every group.
    void Return_ListHide_Icon(IconControll& icon);
    // Builds the grid: n icons, perRow per row, centred on the parent.
    void Instantiate_List_Icon(int number_Instantiate, int number_in_row);
    // Draws each group's form and shows its first icons.
    void First_RandomIcon_OnMap();
    // Alternatives to Init that no step of the game uses.
    void Instan_Icon_When_Start();
    void Delay_Instance_Icon(float a);

private:
    void TintGround();
    // One attempt of Sqawn_Icon; false stops all further attempts.
    bool SqawnAttempt(int idIcon);
    engine::Routine DelayInstance(float seconds);
};
