#pragma once
#include "framework/FSMAction.h"

class GameManager;

// A revived race goes on: steering back on.
class ReviveAction : public Common::FSM::FSMAction {
public:
    static constexpr float timeCountDown = 3.0f;

    ReviveAction(Common::FSM::FSMState& owner, GameManager& controller);

    void OnEnter() override;
    void OnExit() override;

    float timeCountDownLeft = 0.0f;

private:
    GameManager& controller;
};
