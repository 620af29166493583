#pragma once

namespace engine {
class ComponentRegistry;
}

// The obstacle components that level scenes and templates name: TrapControll,
// EachTrapControll, PieceWallControll, PieceWall, WallEndGame, BossControll.
void RegisterObstaclesComponents(engine::ComponentRegistry& registry);
