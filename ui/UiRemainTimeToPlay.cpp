/*
 * Shows a remaining time as minutes and seconds, and marks each change of the text below
 * kHurryBelow with red, a punch and a sound.
 */
#include "ui/UiRemainTimeToPlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Helper.h"

namespace {
const engine::Color kWhite(1.0f);
const engine::Color kRed(1.0f, 0.2f, 0.2f, 1.0f);
}  // namespace

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
    gameObject().SetActive(isActive);
    // Undoes the red that RunFxOverTime leaves behind.
    if (engine::Text* text = txtTime.Get()) text->color = kWhite;
}

void UiRemainTimeToPlay::SetLayout(float time) {
    timeRemain = std::max(time, 0.0f);
    // Rounds to the nearest second: 125.4 becomes 125, shown as 2 minutes 5 seconds.
    const int s = static_cast<int>(std::lround(timeRemain));
    const std::string shown = Helper::FormatTime((s / 60) % 60, s % 60, false);
    engine::Text* text = txtTime.Get();
    if (!text) return;
    // Comparing with the old text limits the effect to once per displayed second, so the text must
    // be written afterwards.
    if (timeRemain < kHurryBelow && shown != text->text) RunFxOverTime();
    text->text = shown;
}

void UiRemainTimeToPlay::RunFxOverTime() {
    engine::Text* text = txtTime.Get();
    if (!text) return;
    text->color = kRed;
    // Ends a punch still running before the next one scales the same text.
    engine::Tweens::Kill(text->gameObject(), true);
    engine::Tweens::PunchScale(text->transform(), engine::Vec3(1.2f), 0.2f, 5, 1.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOverTime();
}
