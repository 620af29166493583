#include "ui/UiLose.h"

void UiLose::Show(bool isShown, bool) { UICanvas::Show(isShown, false); }

void UiLose::SetWhenLose() {
    if (engine::GameObject* revive = btnRevive()) revive->SetActive(false);
    text_btnRetry = kRetryCaption;
}
