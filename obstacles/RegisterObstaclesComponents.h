#pragma once

namespace engine {
class ComponentRegistry;
}

// The obstacle components that level scenes and templates name: TrapControll,
// EachTrapControll, PieceWallControll, PieceWall, SpeedUpControll, WallEndGame, BossControll.
void RegisterObstaclesComponents(engine::ComponentRegistry& registry);
