#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "framework/typeTrap.h"

namespace engine {
class MeshRenderer;
}

class DataGame;
class EachTrapControll;

// One obstacle lane at the end of a stage: a row of pieces of one kind. Its object carries the
// lane's own trigger volume (tag "EnterTrap") that the racers enter and leave.
// The racers read its settings; the lane itself only fades once a racer has left its stage.
class TrapControll : public engine::Component {
public:
    // Called by a racer advancing past the lane's stage: a high wall lane's renderers take the
    // content storage's see-through material, so the walls behind the racer stop hiding it.
    // Lanes of the other kinds stay as they are.
    void Change_Shader_Fade();
    // Kept for the lane's animations; does nothing.
    void WhenStart(int number_Trap);

    // --- Settings (level content) ---
    // The lane's obstacle kind; the racers look it up in IdHero_Pass_IdTrap.
    ::typeTrap typeTrap = ::typeTrap::Water;
    // The lane's pieces, entry piece first.
    std::vector<engine::Handle<EachTrapControll>> eachTrapControlls;
    std::shared_ptr<::DataGame> DataGame;
    // Markers a bot steers to when it picks this lane, and where it enters the lane's volume.
    engine::Handle<engine::Transform> Position_Bot_Move;
    engine::Handle<engine::Transform> Position_Bot_GoBridge;
    // Lateral limits of the lane (only their x counts).
    engine::Handle<engine::Transform> LeftBlock;
    engine::Handle<engine::Transform> RightBlock;
    int Number_Trap = 0;
    // Set once a racer froze the lane's water: everybody then crosses on foot.
    bool isIce = false;
    // The lane's renderers (a high wall lane fades them).
    std::vector<engine::Handle<engine::MeshRenderer>> List_Mesh;
};
