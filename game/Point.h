#pragma once
#include <vector>

#include "engine/core/Handle.h"

class TrapControll;

// The obstacle lanes of one stage.
struct Point {
    std::vector<engine::Handle<TrapControll>> list;
};
