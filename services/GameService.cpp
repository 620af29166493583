/*
 * Keeps the first service to awake as the instance until its destruction, and stops time while the
 * game is hidden.
 */
#include "services/GameService.h"

#include "engine/core/Time.h"

void GameService::Awake() {
    if (!instance_) instance_ = this;
}

void GameService::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void GameService::OnHideGame(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }
