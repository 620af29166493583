#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The finish area: three markers that place the racers after the race. No behaviour.
class MapEndControll : public engine::Component {
public:
    // The winner's depth (z).
    engine::Vec3 Position_Win{0.0f};
    // The losers' line: x runs from Min (slot 0) to Max (last slot); y and z from Min.
    engine::Vec3 Position_Lose_Min{0.0f};
    engine::Vec3 Position_Lose_Max{0.0f};
};
