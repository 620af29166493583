#pragma once
#include <string_view>

// Carries out a click on a screen widget named in the input (InputSystem's click handler),
// through the widget tree: a name ("BtnPlay") or a path of names ("ShopCharacter/Panel/btnClose"),
// front-most shown widget first. The widget must be on screen and interactable.
class ScreenClicks {
public:
    // False, with a warning in the log, when no such widget is on screen to tap.
    static bool Click(std::string_view widget);
    // The name of the lobby's play button; empty when there is none.
    static std::string_view PlayButton();
};
