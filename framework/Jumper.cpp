/*
 * Builds the endless tween loops once, on waking, then only restarts or pauses them as the object
 * is enabled and disabled. The height and duration are read while building.
 */
#include "framework/Jumper.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void Jumper::Awake() {
    engine::Sequence jump = engine::Tweens::CreateSequence();
    jump.Append(engine::Tweens::LocalMoveY(transform(), jumpHeight, time).SetEase(engine::Ease::OutCubic))
        .Append(engine::Tweens::LocalMoveY(transform(), 0.5f, time).SetEase(engine::Ease::InCubic))
        .SetLoops(-1);
    jump_ = std::make_unique<engine::Sequence>(jump);

    // The shadow is optional; without one shadowLoop_ stays empty, hence the tests below. Its two
    // halves last as long as the jump's, so with time = 1 both loops repeat every 2 seconds and
    // the shadow is narrowest at the top.
    if (engine::GameObject* shadowObject = shadow.Get()) {
        engine::Transform& t = shadowObject->transform();
        engine::Sequence loop = engine::Tweens::CreateSequence();
        loop.Append(engine::Tweens::Scale(t, engine::Vec3(0.3f, 1.0f, 0.3f), time).SetEase(engine::Ease::OutCubic))
            .Append(engine::Tweens::Scale(t, engine::Vec3(1.0f), time).SetEase(engine::Ease::InCubic))
            .SetLoops(-1);
        shadowLoop_ = std::make_unique<engine::Sequence>(loop);
    }
}

void Jumper::OnEnable() {
    if (jump_) jump_->Restart();
    if (shadowLoop_) shadowLoop_->Restart();
}

void Jumper::OnDisable() {
    if (jump_) jump_->Pause();
    if (shadowLoop_) shadowLoop_->Pause();
}
