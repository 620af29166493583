#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class EachTrapControll;
class PieceWallControll;

// The brick group of a breakable wall (a wall piece, or one section of the end wall). Its
// object carries the trigger volume that fists, the boss and thrown bodies hit.
// Settings only for now: releasing the bricks joins with the obstacle behaviour.
class PieceWall : public engine::Component {
public:
    // --- Settings (level content) ---
    // The bricks, held still until the wall breaks.
    std::vector<engine::Handle<engine::Rigidbody>> listPieceWall;
    engine::Handle<::PieceWallControll> PieceWallControll;
    // The piece the wall belongs to; none for an end-wall section.
    engine::Handle<EachTrapControll> eachTrapControll;

    // --- Run-time state ---
    // The wall's own volume, fetched when it starts.
    engine::Handle<engine::Collider> collider;
};
