#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

// The lose screen, opened by the end of a lost level.
class UiLose : public UICanvas {
public:
    static constexpr const char* kRetryCaption = "Try again!!!";

    // The retry button and its caption.
    engine::Handle<engine::Button> btnRetry;
    engine::Handle<engine::Text> text_btnRetry;
    // The revive button (for a rewarded video); every loss hides it.
    engine::Handle<engine::Button> btnSkipLevel;
    engine::Button* btnRevive() const { return btnSkipLevel.Get(); }

    void Show(bool isShown, bool isHideMain) override;
    // Every loss path calls it before the level ends: no revive on offer, the retry caption.
    void SetWhenLose();
    // Retry: closes the screen, asks for the "end_game_lose" interstitial and loads the same
    // level again.
    void OnClickBtnRetry();

protected:
    // Registers the retry button's handler.
    void Awake() override;
};
