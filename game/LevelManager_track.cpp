// The track's bounds: where a racer may be, for the safety net that catches one that left it.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/LevelManager.h"

void LevelManager::MeasureTrack() {
    HasTrack = engine::Engine::Get().System<engine::PhysicsWorld>().StaticBounds(TrackMin, TrackMax);
}

bool LevelManager::OnTrack(const engine::Vec3& position) const {
    if (!HasTrack) return true;
    // Above the track is still on it: racers jump and climb over its walls' height.
    return position.x >= TrackMin.x && position.x <= TrackMax.x && position.z >= TrackMin.z &&
           position.z <= TrackMax.z && position.y >= TrackMin.y;
}
