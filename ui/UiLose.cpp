#include "ui/UiLose.h"

void UiLose::Show(bool isShown, bool) { UICanvas::Show(isShown, false); }
