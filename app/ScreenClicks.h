#pragma once
#include <string_view>

// Carries out a click on a screen widget named in the input (InputSystem's click handler):
// the widget must be on screen. So far a run can tap the lobby's play button and the finale's
// tap button; the widget tree of the screens takes this over once they are all widgets.
class ScreenClicks {
public:
    // False, with a warning in the log, when no widget of that name is on screen. A tap on
    // the tap button while it is hidden or refuses taps does nothing, quietly: a finger that
    // comes down just after the duel's button went away.
    static bool Click(std::string_view widget);
    // The name of the lobby's play button; empty when there is none.
    static std::string_view PlayButton();
    // The name of the finale's tap button; empty when there is none.
    static std::string_view TapButton();
};
