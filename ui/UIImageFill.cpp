#include "ui/UIImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"

void UIImageFill::SetValue(float percent, float valueChangeTime) {
    // A percent that is not a number counts as 0.
    percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    tween.Kill();
    tween = engine::Tween();
    engine::Image* target = image.Get();
    if (!target) return;
    if (valueChangeTime == 0.0f) {
        target->fillAmount = percent;
        return;
    }
    // An animation from a fill that is not a number would stay one.
    if (std::isnan(target->fillAmount)) target->fillAmount = percent;
    tween = engine::UiTweens::Fill(*target, percent, valueChangeTime)
                .SetEase(engine::Ease::InOutCubic)
                .SetLink(target->gameObject());
}
