#pragma once
#include "engine/window/Window.h"

// The desktop window's remembered settings in the preferences: its windowed size and whether
// it was fullscreen, and whether the game pauses while the window has lost the focus.
class WindowPrefs {
public:
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";
    static constexpr const char* kFullscreenKey = "WindowFullscreen";
    static constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";

    // The saved settings, or 1280 × 720 windowed with vsync; titled "Icon Rush".
    static engine::WindowSettings Load();
    static void Save(const engine::WindowSettings& settings);
    // On unless set off (as on phones, leaving the game pauses it).
    static bool PauseOnFocusLoss();
};
