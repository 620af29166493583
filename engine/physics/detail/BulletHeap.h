#pragma once

namespace engine::physics_detail {

// Where Bullet takes its heap blocks. Bullet frees and takes again small blocks whenever volumes
// meet and part (pair algorithms, contact manifolds, their arrays) and whenever a volume enters
// or leaves the world, so a racing level would touch the system heap every frame. Blocks given
// back are kept by size class and handed out again: once a level's peak is reached, Bullet runs
// without the system heap. Blocks are carved from slabs that double per size class, so the
// peak is reached in a few steps. Kept blocks are never returned (the peak is small and comes
// back with the next level).
class BulletHeap {
public:
    // Idempotent; must run before Bullet takes its first block (PhysicsWorld sees to it).
    static void Install();
    // Slabs of small blocks taken from the system heap so far, for tests.
    static long SlabsTaken();
};

}  // namespace engine::physics_detail
