#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopUi.h"
#include "engine/ui/imgui/LoadingOverlay.h"

namespace engine {
class Engine;
class GlRenderBackend;
class Window;
}  // namespace engine
class FatalError;
class FrameStats;

// Drives the engine in the desktop window at the wall clock's pace: events (to the devices), a
// frame, the UI pass (the widgets, then the loading overlay), present. While the window has lost the focus (and pausing is on) the game's time
// stands still; while a scene loads the loading overlay shows.
class DesktopRunner {
public:
    // Longest frame time handed to the game: a stall (a drag of the window, a debugger) must
    // not make the racers jump.
    static constexpr float kMaxFrameTime = 0.1f;

    struct Options {
        std::optional<int> frames;  // stop after this many frames; else when the window closes
        std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
        bool pauseOnFocusLoss = true;
        FrameStats* stats = nullptr;  // receives each frame's wall-clock time
        // A replayed recording's frame lengths (--input): frame k lasts frameTimes[k] seconds of
        // game time, so the window replays the recorded run; frames beyond it follow the clock.
        const std::vector<float>* frameTimes = nullptr;
    };

    DesktopRunner(engine::Engine& engine, const FatalError& fatal, engine::Window& window,
                  engine::GlRenderBackend& backend);
    ~DesktopRunner();

    // Runs until the window closes, a fatal error, or the frame count. False with `error` when
    // the screenshot could not be written.
    bool Run(const Options& options, std::string& error);

    // Run in steps, for a caller that hands control back between frames (a browser): Begin,
    // then Frame until it answers false, then End (false with `error` as Run).
    void Begin(const Options& options);
    bool Frame();
    bool End(std::string& error);

private:
    void SyncScreenSize();
    // Draws a frame of the loading panel at `share` (0 … 1) of the load.
    void ShowLoading(float share);
    bool WriteScreenshot(const std::filesystem::path& path, std::string& error);

    engine::Engine& engine_;
    const FatalError& fatal_;
    engine::Window& window_;
    engine::GlRenderBackend& backend_;
    DesktopUi ui_;
    engine::LoadingOverlay loading_;
    std::chrono::steady_clock::time_point lastLoadingFrame_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The run's state between frames.
    const Options* options_ = nullptr;
    std::chrono::steady_clock::time_point last_;
    int frame_ = 0;
    bool wroteScreenshot_ = false;
    std::string error_;
};
