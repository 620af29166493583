#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/UICanvas.h"

// The lose screen, opened by the end of a lost level.
class UiLose : public UICanvas {
public:
    static constexpr const char* kRetryCaption = "Try again!!!";

    // The retry button, and the revive button (for a rewarded video) with its backdrop.
    engine::Handle<engine::GameObject> btnRetry;
    engine::Handle<engine::GameObject> btnSkipLevel;
    engine::GameObject* btnRevive() const { return btnSkipLevel.Get(); }
    // The retry button's caption. The caption widget joins with the screens' widgets.
    std::string text_btnRetry;

    void Show(bool isShown, bool isHideMain) override;
    // Every loss path calls it before the level ends: no revive on offer, the retry caption.
    void SetWhenLose();
};
