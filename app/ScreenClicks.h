#pragma once
#include <string_view>

// Carries out a click on a screen widget named in the input (InputSystem's click handler):
// the widget must be on screen. So far the screens have one widget a run can tap, the lobby's
// play button; the widget tree of the screens takes this over once it exists.
class ScreenClicks {
public:
    // False, with a warning in the log, when no widget of that name is on screen.
    static bool Click(std::string_view widget);
    // The name of the lobby's play button; empty when there is none.
    static std::string_view PlayButton();
};
