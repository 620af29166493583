#include "hero/IconControll.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hero/EachIconControll.h"

namespace {
constexpr float kPopScale = 1.5f;
constexpr float kPopSeconds = 0.25f;
}  // namespace

void IconControll::SetActive_Icon(int id) {
    if (id < 1 || id > static_cast<int>(List_Icon.size())) {
        engine::Log::Error("IconControll: no child for form " + std::to_string(id));
        return;
    }
    for (const auto& child : List_Icon)
        if (EachIconControll* each = child.Get()) each->gameObject().SetActive(false);
    if (EachIconControll* shown = List_Icon[static_cast<std::size_t>(id - 1)].Get()) shown->gameObject().SetActive(true);
    // A tween ends with its target, so the target is there when it completes (and a plain
    // pointer keeps the callback off the heap).
    engine::Transform* self = &transform();
    engine::Tweens::Scale(*self, kPopScale, kPopSeconds).OnComplete([self] { engine::Tweens::Scale(*self, 1.0f, kPopSeconds); });
    typeIcon = static_cast<TypeHuman>(id);
}
