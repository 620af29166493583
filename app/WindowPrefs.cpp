/*
 * Loads and saves the desktop window's settings through the preferences.
 */
#include "app/WindowPrefs.h"

#include "engine/storage/Prefs.h"

engine::WindowSettings WindowPrefs::Load() {
    engine::WindowSettings s;
    s.title = "Icon Rush";
    // The default-built settings serve as fallback, so a size that was never saved keeps the
    // window's own default.
    s.width = engine::Prefs::GetInt(kWidthKey, s.width);
    s.height = engine::Prefs::GetInt(kHeightKey, s.height);
    s.fullscreen = engine::Prefs::GetInt(kFullscreenKey, 0) != 0;
    return s;
}

// Leaves the focus-loss preference untouched; only the size and the fullscreen flag are written.
void WindowPrefs::Save(const engine::WindowSettings& s) {
    engine::Prefs::SetInt(kWidthKey, s.width);
    engine::Prefs::SetInt(kHeightKey, s.height);
    engine::Prefs::SetInt(kFullscreenKey, s.fullscreen ? 1 : 0);
}

bool WindowPrefs::PauseOnFocusLoss() { return engine::Prefs::GetInt(kPauseOnFocusLossKey, 1) != 0; }
