#pragma once

namespace engine::physics_detail {

// Where Bullet takes its heap blocks. Bullet frees and takes again small blocks whenever volumes
// meet and part (pair algorithms, contact manifolds, their arrays) and whenever a volume enters
// or leaves the world, so a racing level would touch the system heap every frame. Blocks given
// back are kept by size class and handed out again: once a level's peak is reached, Bullet runs
// without the system heap. Blocks are carved from slabs that double per size class, so the
// peak is reached in a few steps. Slabs wholly unused go back when a level is gone (Trim), so
// the kept blocks follow the level being played, not the largest one met so far.
class BulletHeap {
public:
    // Idempotent; must run before Bullet takes its first block (PhysicsWorld sees to it).
    static void Install();
    // Slabs of small blocks taken from the system heap so far, for tests.
    static long SlabsTaken();
    // Gives the slabs no block of which is out back to the system heap (BlockReuse::Trim).
    static void Trim();
};

}  // namespace engine::physics_detail
