// completed with the obstacles: the smallest bodies the racers' rules need until the obstacle
// behaviour (visual changes, labels, fading) lands.
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/TrapControll.h"

namespace {
void Defeat(EachTrapControll& piece) {
    piece.isTrap = false;
    piece.Icon_Pass_Trap = 0;
}
}  // namespace

void EachTrapControll::False_Water() { Defeat(*this); }
void EachTrapControll::False_Wind() { Defeat(*this); }
void EachTrapControll::False_High_Wall() { Defeat(*this); }
void EachTrapControll::False_Wall() {
    Defeat(*this);
    if (::PieceWallControll* wall = PieceWallControll.Get()) wall->isBrooked = true;
}
void EachTrapControll::False_Ice() {
    Defeat(*this);
    isIce = true;
}
void TrapControll::Change_Shader_Fade() {}
