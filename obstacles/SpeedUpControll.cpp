/*
 * Replays a two-step scale pop on each enable, killing the previous sequence first so that two
 * never drive the scale together.
 */
#include "obstacles/SpeedUpControll.h"

#include "engine/tween/Tweens.h"

void SpeedUpControll::OnEnable() {
    pop_.Kill();
    pop_ = engine::Tweens::CreateSequence()
               .Append(engine::Tweens::Scale(transform(), 1.5f, 0.25f))
               .Append(engine::Tweens::Scale(transform(), 1.0f, 0.25f));
}
