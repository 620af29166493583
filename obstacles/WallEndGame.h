#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PieceWall;

// The wall behind the boss arena: ordered sections whose volumes start passable; the finishing
// blow makes some of them solid to stop the flying boss.
// Settings only for now: Block joins with the finale.
class WallEndGame : public engine::Component {
public:
    // The sections in order (five or more).
    std::vector<engine::Handle<PieceWall>> List_WallEndGame;
};
