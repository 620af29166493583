#include "services/GameService.h"

void GameService::Awake() {
    if (!instance_) instance_ = this;
}

void GameService::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}
