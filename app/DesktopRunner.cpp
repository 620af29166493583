#include "app/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/FatalError.h"
#include "app/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"


namespace {
using Clock = std::chrono::steady_clock;
constexpr int kPausedWaitMs = 100;
// While a scene loads, the loading panel is redrawn this often at most (each frame costs).
constexpr auto kLoadingFrameEvery = std::chrono::milliseconds(30);
}  // namespace

DesktopRunner::DesktopRunner(engine::Engine& engine, const FatalError& fatal, engine::Window& window,
                             engine::GlRenderBackend& backend)
    : engine_(engine),
      fatal_(fatal),
      window_(window),
      backend_(backend),
      ui_(engine::InputSystem::Get(), engine::UiSystem::Get(), backend) {
    window_.AddListener(ui_);
    window_.AddListener(loading_);
    // Scenes load in one go within a frame: the panel follows the load as it goes.
    engine_.scenes().loadProgress = [this](float share) {
        const auto now = Clock::now();
        if (share > 0.0f && share < 1.0f && now - lastLoadingFrame_ < kLoadingFrameEvery) return;
        ShowLoading(share);
    };
}

DesktopRunner::~DesktopRunner() {
    engine_.scenes().loadProgress = nullptr;
    window_.RemoveListener(loading_);
    window_.RemoveListener(ui_);
}

void DesktopRunner::SyncScreenSize() {
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    if (w == screenWidth_ && h == screenHeight_) return;
    screenWidth_ = w;
    screenHeight_ = h;
    backend_.SetScreenSize(w, h);
    engine_.System<engine::RenderSystem>().SetScreenSize(w, h);
}

void DesktopRunner::ShowLoading(float share) {
    lastLoadingFrame_ = Clock::now();
    loading_.Show("Loading", share);
    const engine::DrawList nothing;
    backend_.BeginFrame();
    backend_.Draw(nothing);
    backend_.EndFrame();
    window_.DrawUi();
    window_.Present();
    loading_.Hide();
}

bool DesktopRunner::WriteScreenshot(const std::filesystem::path& path, std::string& error) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!backend_.ReadScreen(pixels, w, h)) {
        error = "cannot read the last frame back from the graphics driver for " + path.string();
        return false;
    }
    return engine::PngWriter::Write(path, w, h, pixels, error);
}

bool DesktopRunner::Run(const Options& options, std::string& error) {
    Begin(options);
    while (Frame()) {
    }
    return End(error);
}

void DesktopRunner::Begin(const Options& options) {
    options_ = &options;
    last_ = Clock::now();
    frame_ = 0;
    wroteScreenshot_ = false;
    error_.clear();
}

bool DesktopRunner::Frame() {
    const Options& options = *options_;
    if (fatal_.IsRaised() || (options.frames && frame_ >= *options.frames)) return false;
    if (!window_.PollEvents()) return false;
    SyncScreenSize();
    if (options.pauseOnFocusLoss && !window_.hasFocus()) {
        // Paused: the game's time stands still; the last frame stays on screen. (A page is
        // called again at its next frame: it must not wait here.)
#ifndef __EMSCRIPTEN__
        if (!window_.WaitEvents(kPausedWaitMs)) return false;
#endif
        last_ = Clock::now();
        return true;
    }
    // Scenes load at the start of the next frame: the panel shows on a frame of its own
    // first, so the player sees the game is busy rather than frozen.
    if (engine_.scenes().HasPendingRequests()) ShowLoading(0.0f);

    const auto now = Clock::now();
    const bool replayed = options.frameTimes && static_cast<std::size_t>(frame_) < options.frameTimes->size();
    const float dt = replayed ? (*options.frameTimes)[static_cast<std::size_t>(frame_)]
                              : std::min(std::chrono::duration<float>(now - last_).count(), kMaxFrameTime);
    last_ = now;
    ui_.Feed();
    engine_.Step(dt);
    window_.DrawUi();
    ++frame_;
    const bool lastFrame = options.frames && frame_ == *options.frames;
    // The back buffer is undefined once shown, so the last frame is read before.
    if (lastFrame && options.screenshot) {
        if (!WriteScreenshot(*options.screenshot, error_)) return false;
        wroteScreenshot_ = true;
    }
    window_.Present();
    if (options.stats) options.stats->Add(std::chrono::duration<double>(Clock::now() - now).count());
    return true;
}

bool DesktopRunner::End(std::string& error) {
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    if (options_->screenshot && !wroteScreenshot_ && !fatal_.IsRaised()) {
        // Closed before the frame count (or none was given): draw the world as it stands once
        // more, without advancing it, and keep that.
        engine_.System<engine::RenderSystem>().EndFrame();
        window_.DrawUi();
        return WriteScreenshot(*options_->screenshot, error);
    }
    return true;
}
