/*
 * Starts a wait routine on each enable and stops it on disable; when the wait runs out, the object
 * is pooled, deactivated or destroyed.
 */
#include "framework/AutoDestructor.h"

#include "engine/core/Engine.h"
#include "engine/routine/Wait.h"
#include "framework/SimplePool.h"

void AutoDestructor::AutoDestroy() {
    // isPutToPool is tested first, so Disable and Destroy take effect only once it is false.
    if (isPutToPool || typeDestroy == TypeDestroy::PutToPool) SimplePool::Despawn(gameObject());
    else if (typeDestroy == TypeDestroy::Disable) gameObject().SetActive(false);
    else engine::Engine::Get().Destroy(gameObject());
}

void AutoDestructor::OnEnable() { schedule_ = engine::StartRoutine(*this, DestroyLater()); }

void AutoDestructor::OnDisable() { engine::StopRoutine(schedule_); }

engine::Routine AutoDestructor::DestroyLater() {
    co_await engine::Wait(timeDestroy);
    AutoDestroy();
}
