#include "app/GameApp.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/DesktopRunner.h"
#include "app/FrameStats.h"
#include "app/EventStream.h"
#include "app/FatalError.h"
#include "app/GameAssets.h"
#include "app/HeadlessRunner.h"
#include "app/IdleStrategy.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/LevelStart.h"
#include "app/RaceStrategy.h"
#include "app/RandomStrategy.h"
#include "app/RegisterAllComponents.h"
#include "app/RaceTrace.h"
#include "app/RunTask.h"
#include "app/SoakRun.h"
#include "app/SkyColours.h"
#include "app/WidgetList.h"
#include "app/WindowPrefs.h"
#include "app/ScreenClicks.h"
#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLocator.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/SocialService.h"
#include "services/TamberRemoteConfig.h"
#include "services/HttpPromotionDownloader.h"
#include "ui/MoreGamePanel.h"
#include "engine/storage/Prefs.h"
#include "framework/EnumTraits.h"
#include "framework/GameEvents.h"
#include "data/GameContent.h"
#include "game/GameManager.h"
#include "platform/LocalStore.h"
#include "engine/storage/FolderLock.h"
#include "platform/LibnotifyNotifier.h"
#include "platform/LocalNotificationService.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>
#endif

#ifndef ICONRUSH_INSTALLED_CONTENT
#define ICONRUSH_INSTALLED_CONTENT "../share/iconrush/content"
#endif
#ifndef ICONRUSH_CONTENT_DIR
#define ICONRUSH_CONTENT_DIR ""
#endif

namespace {

// At exit, the longest the analytics may wait for the collector.
constexpr std::chrono::milliseconds kAnalyticsExitBudget{200};

// Closes the preference store on every way out, after the engine (whose objects may still write
// on the way down) is gone.
struct PrefsSession {
    PrefsSession() = default;
    PrefsSession(const PrefsSession&) = delete;
    PrefsSession& operator=(const PrefsSession&) = delete;
    ~PrefsSession() { engine::Prefs::Close(); }
};

// The run's HTTP client, shared by the services and polled by the engine's NetSystem; it outlives
// the engine and the services that send with it.
struct HttpSession {
    explicit HttpSession(bool offline) {
        client.SetOffline(offline);
        client.SetUserAgent("IconRush/1.0.4");
        engine::HttpClient::SetShared(&client);
    }
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;
    ~HttpSession() { engine::HttpClient::SetShared(nullptr); }
    engine::HttpClient client;
};

// The outside services of the run, over the shared HTTP client: the remote configuration
// (fetch cache in the data folder) and analytics (a log of JSON lines in the data folder).
// Removed on every way out, after the engine and before the client.
struct ServicesSession {
    ServicesSession(const CommandLine::Options& options, const std::filesystem::path& dataDir,
                    engine::HttpClient& client) {
        platform::RemoteConfigService::Install(std::make_unique<platform::HttpRemoteConfigService>(
            &client, options.configUrl, dataDir / "remote-config-cache.json"));
        auto analytics =
            std::make_unique<platform::LocalAnalyticsService>(dataDir / "analytics.jsonl", &client, options.collectorUrl);
        analytics_ = analytics.get();
        analytics->SetDroppedListener(
            [](std::size_t count) { GameEvents::Emit("analytics_dropped", {{"count", static_cast<int>(count)}}); });
        platform::AnalyticsService::Install(std::move(analytics));
        PromotionDownloader::Install(std::make_unique<HttpPromotionDownloader>(client));
        MoreGamePanel::endpointOverride = options.promoUrl;
        if (options.offline) {
            // The ad network's connection check answers "no connection" too.
            offlineAds_ = dynamic_cast<platform::HouseAdNetwork*>(&platform::AdNetwork::Current());
            if (offlineAds_) SetOnline(*offlineAds_, false);
        }
    }
    ServicesSession(const ServicesSession&) = delete;
    ServicesSession& operator=(const ServicesSession&) = delete;
    ~ServicesSession() {
        // The run's last events, fewer than a batch, reach a collector that answers at once;
        // one that hangs costs the exit no more than this: what it did not take goes next run.
        analytics_->Drain(kAnalyticsExitBudget);
        platform::RemoteConfigService::Install(nullptr);
        platform::AnalyticsService::Install(nullptr);
        platform::SocialService::Install(nullptr);
        PromotionDownloader::Install(nullptr);
        MoreGamePanel::data.reset();
        MoreGamePanel::endpointOverride.clear();
        if (offlineAds_) SetOnline(*offlineAds_, true);
        TamberRemoteConfig::Reset();
    }

private:
    static void SetOnline(platform::HouseAdNetwork& ads, bool online) {
        platform::HouseAdNetwork::Settings settings = ads.settings();
        settings.online = online;
        ads.SetSettings(settings);
    }
    platform::HouseAdNetwork* offlineAds_ = nullptr;
    platform::LocalAnalyticsService* analytics_ = nullptr;
};

// In the window, reminders that fall due while the game runs become the desktop's notification
// bubbles; headless runs keep the shipped service, which writes them to the log. Undone on
// every way out, before the preference store the schedule lives in is closed.
struct NotificationSession {
    explicit NotificationSession(bool desktop) : desktop_(desktop) {
        if (desktop_)
            platform::NotificationService::Install(std::make_unique<platform::LocalNotificationService>(
                std::make_unique<platform::LibnotifyNotifier>("Icon Rush", "iconrush")));
    }
    NotificationSession(const NotificationSession&) = delete;
    NotificationSession& operator=(const NotificationSession&) = delete;
    ~NotificationSession() {
        if (desktop_) platform::NotificationService::Install(nullptr);
    }

private:
    bool desktop_;
};

// Hands the game its content for the run and takes it back on every way out, before the
// catalogues and templates it points to are gone.
struct ContentSession {
    ContentSession(const Catalogues* catalogues, const engine::TemplateLibrary* templates, int sceneCount,
                   const std::shared_ptr<const GameAssets>& assets) {
        GameContent::Set(catalogues, templates, sceneCount);
        GameContent::SetSprites(std::shared_ptr<const engine::SpriteLibrary>(assets, &assets->sprites));
    }
    ContentSession(const ContentSession&) = delete;
    ContentSession& operator=(const ContentSession&) = delete;
    ~ContentSession() {
        GameContent::Set(nullptr, nullptr, 0);
        GameContent::SetSprites(nullptr);
    }
};

// "<data folder>-store": every data folder has a store of its own unless --store-dir says otherwise.
std::filesystem::path StoreFolderBeside(const std::filesystem::path& dataDir) {
    std::filesystem::path folder = dataDir.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder.string() + "-store";
}

bool MakePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder: " + ec.message();
        return false;
    }
    // Best effort on a folder of someone else's: its permissions are then theirs to keep.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return true;
}

std::unique_ptr<AutoplayStrategy> MakeStrategy(CommandLine::AutoplayMode mode, std::uint64_t seed) {
    switch (mode) {
        case CommandLine::AutoplayMode::Idle: return std::make_unique<IdleStrategy>();
        case CommandLine::AutoplayMode::Random: return std::make_unique<RandomStrategy>(seed);
        case CommandLine::AutoplayMode::Race: break;
    }
    return std::make_unique<RaceStrategy>();
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
struct TempDataDir {
    TempDataDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "iconrush-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    std::filesystem::path path;
};

}  // namespace

int GameApp::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine::Options options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        err << "iconrush: " << error << "\n" << CommandLine::Usage() << "\nTry 'iconrush --help' for every flag.\n";
        return kExitUsage;
    }
    if (options.help) {
        out << CommandLine::Help();
        return kExitOk;
    }
    return GameApp(std::move(options), out, err).Run();
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, iconrush_send_beacon, (const char* url, const char* body, int size), {
    if (!navigator.sendBeacon) return 0;
    // text/plain: the one body type a beacon may carry to another origin without asking first.
    return navigator.sendBeacon(UTF8ToString(url), new Blob([HEAPU8.slice(body, body + size)], {type: 'text/plain'})) ? 1 : 0;
});
// clang-format on

// The page calls this when it is hidden or closed: the analytics that wait go by beacon, which
// the browser sends even after the page is gone.
extern "C" EMSCRIPTEN_KEEPALIVE void iconrush_page_hidden() {
    if (auto* analytics = dynamic_cast<platform::LocalAnalyticsService*>(platform::AnalyticsService::Current()))
        analytics->FlushByBeacon([](const std::string& url, const std::string& body) {
            return iconrush_send_beacon(url.c_str(), body.data(), static_cast<int>(body.size())) != 0;
        });
}

void GameApp::StartInBrowser(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine::Options options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        err << "iconrush: " << error << "\n";
        return;
    }
    // The run outlives main(): the page keeps it, and its main loop turns it a frame at a time.
    static std::unique_ptr<GameApp> app;
    static std::optional<RunTask> run;
    app = std::make_unique<GameApp>(std::move(options), out, err);
    run.emplace(app->Play());
    emscripten_set_main_loop(
        [] {
            run->Resume();
            if (!run->done()) return;
            emscripten_cancel_main_loop();
            try {
                if (const int code = run->Result(); code != kExitOk) std::cerr << "iconrush: exit code " << code << "\n";
            } catch (const std::exception& e) {
                std::cerr << "iconrush: stopped by an unexpected error: " << e.what() << "\n";
            }
        },
        0, 0);
}
#endif

GameApp::GameApp(CommandLine::Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int GameApp::Fail(const std::string& message) {
    err_ << "iconrush: " << message << "\n";
    return kExitCannotStart;
}

int GameApp::Run() {
    // On the desktop the run goes from start to end in this call (it never suspends).
    RunTask run = Play();
    return run.Result();
}

RunTask GameApp::Play() {
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(options_.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

    // A bad input file is a bad command line: refused before anything starts.
    InputReplay replay;
    std::string error;
    if (options_.input && !InputReplay::Load(*options_.input, replay, error)) {
        err_ << "iconrush: " << error << "\n";
        co_return kExitUsage;
    }

    std::filesystem::path contentRoot;
    if (!engine::ContentLocator::Find({"ICONRUSH_CONTENT", {"../content", "content", ICONRUSH_INSTALLED_CONTENT}, ICONRUSH_CONTENT_DIR}, contentRoot,
                                      error))
        co_return Fail(error);
    engine::SceneList scenes;
    engine::ContentError contentError;
    if (!engine::SceneList::Load(contentRoot, scenes, contentError)) co_return Fail(contentError.ToString());

    // The catalogues, when the content has them; a document that names one fails without them.
    std::optional<Catalogues> catalogues;
    std::error_code noCatalogues;
    if (std::filesystem::is_directory(contentRoot / "catalogues", noCatalogues)) {
        CatalogueError catalogueError;
        catalogues = Catalogues::Load(contentRoot / "catalogues", catalogueError);
        if (!catalogues) co_return Fail(catalogueError.ToString());
    }

    engine::ComponentRegistry registry;
    const auto assets = GameAssets::Load(contentRoot, error);
    if (!assets) co_return Fail(error);
    RegisterAllComponents(registry, assets);
    engine::TemplateLibrary templates(registry);
    // The game's content, for the documents (templates and scenes) that name catalogues and templates.
    ContentSession content(catalogues ? &*catalogues : nullptr, &templates, scenes.count(), assets);
    std::error_code ec;
    if (std::filesystem::is_directory(contentRoot / "templates", ec) &&
        !templates.LoadFolder(contentRoot / "templates", contentError))
        co_return Fail(contentError.ToString());

    // The widget list reads the scenes on a throw-away data folder: the player's stays as it is.
    std::optional<TempDataDir> listData;
    if (options_.listWidgets) {
        listData.emplace();
        if (listData->path.empty()) co_return Fail("no temporary folder for --list-widgets");
        options_.dataDir = listData->path;
        options_.headless = true;
    }
    const std::filesystem::path dataDir = options_.dataDir ? *options_.dataDir : engine::Prefs::DefaultDataDir("iconrush");
    if (dataDir.empty()) co_return Fail("no folder for the saved data (no home folder); give one with --data-dir");
    const std::filesystem::path storeDir = options_.storeDir ? *options_.storeDir : StoreFolderBeside(dataDir);
    // What the game writes (saved data, receipts, the device id, logs, caches) is the player's
    // alone: folders 0700, files 0600.
    ::umask(077);
    if (!MakePrivateFolder(dataDir, error)) co_return Fail("cannot open the saved data in " + dataDir.string() + ": " + error);
    // One game per data folder: each keeps the saved data in memory, and two would overwrite
    // each other's progress.
    engine::FolderLock dataLock;
    switch (dataLock.Acquire(dataDir, &error)) {
        case engine::FolderLock::Outcome::Locked: break;
        case engine::FolderLock::Outcome::HeldElsewhere: {
            const std::string message = "the game is already running with the saved data in " + dataDir.string() +
                                        "; close it first, or give another --data-dir";
            const int code = Fail(message);
            if (!options_.headless && !options_.framesGiven) engine::Window::ShowErrorAlone("Icon Rush", "Icon Rush: " + message);
            co_return code;
        }
        case engine::FolderLock::Outcome::Failed: co_return Fail(error);
    }
    PrefsSession prefs;
    if (!engine::Prefs::Open(dataDir, &error))
        co_return Fail("cannot open the saved data in " + dataDir.string() + ": " + error);
    engine::Log::Debug("iconrush: content from " + contentRoot.string() + ", saved data in " + dataDir.string() +
                       ", store in " + storeDir.string());
    // The store sells from the content's catalogue; its key and records live in its own folder,
    // as a real store's live with the player's account, not with the installation.
    platform::Store::Install(std::make_unique<platform::LocalStore>(
        platform::LocalStore::Settings{contentRoot / "store" / "products.json", storeDir}));
    HttpSession http(options_.offline);
    ServicesSession services(options_, dataDir, http.client);
    NotificationSession notifications(!options_.headless);

    // The window (and its OpenGL context) outlives the engine, whose renderer draws with it.
    std::unique_ptr<engine::Window> window;
    if (!options_.headless) {
        engine::WindowSettings settings = WindowPrefs::Load();
        if (options_.windowSize) {
            settings.width = options_.windowSize->first;
            settings.height = options_.windowSize->second;
            settings.fullscreen = false;
        }
        window = engine::Window::Open(settings, error);
        if (!window) co_return Fail(error + "; run with --headless to play without a window");
        // A size given for one run is not the player's choice: it is not remembered.
        if (!options_.windowSize) window->onSettingsChanged = WindowPrefs::Save;
    }
    FrameStats stats(options_.stats ? options_.frames : 0);

    std::ofstream recordFile;
    if (options_.record) {
        recordFile.open(*options_.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) co_return Fail("cannot write the input record " + options_.record->string());
    }
    InputRecorder recorder(recordFile);

    const std::uint64_t runSeed = options_.seed;
    engine::Random::Seed(runSeed);
    GameManager::switchLogOffAtStart = !options_.verbose;
    {
        FatalError fatal;
        EventStream events(options_.events ? &out_ : nullptr, [&fatal](const std::string& why) { fatal.Raise(why); });
        const auto loader = scenes.MakeLoader(registry, &templates);
        engine::Engine engine(registry.systems());
        engine::GlRenderBackend* backend = nullptr;
        if (window) {
            auto gl = engine::GlRenderBackend::Create(error);
            if (!gl) co_return Fail("the graphics driver cannot draw the game: " + error + "; run with --headless to play without a window");
            backend = gl.get();
            if (!SkyColours::Apply(contentRoot / "catalogues" / "sprites.json", *backend, error)) co_return Fail(error);
            backend->SetParticleSource(&engine.System<engine::AnimSystem>());
            engine.System<engine::RenderSystem>().SetBackend(std::move(gl));
            // No sound device is no reason to stop a player: the game goes on silent.
            std::string why;
            if (auto mixer = engine::MixerAudioBackend::Open(why))
                engine.System<engine::AudioSystem>().SetBackend(std::move(mixer));
            else
                err_ << "iconrush: warning: " << why << "; playing without sound\n";
        }
        // A scene that does not build leaves the game waiting for it: that stops the run.
        engine.scenes().SetLoader([&loader, &fatal, &scenes](int index, engine::Scene& scene, std::string& why) {
            const bool built = loader(index, scene, why);
            if (!built) fatal.Raise("scene " + std::to_string(index) + " (" + scenes.entry(index) + ") did not load: " + why);
            return built;
        });
        engine.scenes().sceneLoaded.push_back([&](engine::Scene& scene) {
            events.Emit("scene_loaded", {{"index", scene.buildIndex()}, {"file", scenes.entry(scene.buildIndex())}});
        });
        engine.scenes().LoadScene(0);
        if (!engine.scenes().ProcessRequests() || fatal.IsRaised()) co_return Fail(fatal.Message());
        if (options_.listWidgets) {
            WidgetList::Write(engine.scenes().GetSceneAt(0), out_);
            co_return kExitOk;
        }
        if (GameManager* game = GameManager::Instance()) {
            game->onFatalError.Subscribe([&fatal](const std::string& message) { fatal.Raise(message); });
            game->onGameStateChanged.Subscribe(
                [&events](GameState state) { events.Emit("game_state", {{"state", std::string(ToString(state))}}); });
            game->onLevelLoad.Subscribe([&events](int index, int displayLevel) {
                events.Emit("level_load", {{"scene", index}, {"displayLevel", displayLevel}});
            });
            game->onLevelResult.Subscribe([&events, game](LevelResult result) {
                events.Emit("level_result",
                            {{"result", std::string(ToString(result))}, {"level", game->DataLevel().Level()},
                             {"displayLevel", game->DataLevel().DisplayLevel()}});
            });
        }
        if (options_.level) {
            GameManager* game = GameManager::Instance();
            const std::shared_ptr<DataGame> tuning = GameContent::dataGame();
            if (!game || !tuning) co_return Fail("--level needs the game controller and the tuning catalogue");
            if (!LevelStart::Apply(*game, *tuning, *options_.level, error)) {
                err_ << "iconrush: " << error << "\n";
                co_return kExitUsage;
            }
        }

        engine::InputSystem& input = engine::InputSystem::Get();
        input.SetClickHandler([](std::string_view widget) { ScreenClicks::Click(widget); });
        if (options_.input) input.Play(std::move(replay.script));
        std::optional<AutoPlayer> autoPlayer;
        if (options_.autoplay || options_.soak) {
            autoPlayer.emplace(MakeStrategy(options_.autoplayMode, options_.seed));
            input.SetSource(&*autoPlayer);
        }
        if (options_.record) input.SetObserver(&recorder);
        // The input system outlives this run's player and recorder: unhook them on every way out.
        struct Unhook {
            engine::InputSystem& input;
            ~Unhook() {
                input.SetSource(nullptr);
                input.SetObserver(nullptr);
            }
        } unhook{input};

        if (options_.trace) {
            RaceTrace& trace = engine.scenes().persistentScene().CreateObject("RaceTrace").AddComponent<RaceTrace>();
            trace.emit = [&events](std::string_view event, const nlohmann::ordered_json& fields) { events.Emit(event, fields); };
        }

        if (options_.soak) {
            GameManager* game = GameManager::Instance();
            if (!game) co_return Fail("--soak needs the game controller in the main scene");
            SoakRun& soak = engine.scenes().persistentScene().CreateObject("SoakRun").AddComponent<SoakRun>();
            soak.levels = *options_.soak;
            soak.levelFrames = options_.frames;
            soak.firstSeed = options_.seed;
            game->onLevelResult.Subscribe([&soak](LevelResult result) { soak.OnLevelResult(result); });
            // Levels alternate between the person-like racer and random steering, each on its
            // level's seed.
            soak.onLevelStart = [&](int level, std::uint64_t seed) {
                const auto mode = level % 2 == 0 ? CommandLine::AutoplayMode::Race : CommandLine::AutoplayMode::Random;
                autoPlayer.emplace(MakeStrategy(mode, seed));
                input.SetSource(&*autoPlayer);
            };
            soak.Begin();
            HeadlessRunner(engine, fatal).RunUntil([&soak] { return soak.done(); });
            soak.End();
            soak.Report(err_);
            if (fatal.IsRaised()) co_return Fail(fatal.Message());
            events.Emit("run_end", {{"frames", engine::Time::frameCount}, {"seed", runSeed}});
            if (fatal.IsRaised()) co_return Fail(fatal.Message());
            if (std::string why; !soak.MemoryFlat(why)) co_return Fail(why);
            co_return kExitOk;
        }

        const int frames = options_.frames;
        if (window) {
            DesktopRunner::Options run;
            if (options_.framesGiven) run.frames = frames;
            run.screenshot = options_.screenshot;
            run.pauseOnFocusLoss = WindowPrefs::PauseOnFocusLoss();
            run.stats = options_.stats ? &stats : nullptr;
            run.frameTimes = &replay.frameTimes;
            DesktopRunner runner(engine, fatal, *window, *backend);
            runner.Begin(run);
            while (runner.Frame()) co_await RunTask::NextFrame{};
            if (!runner.End(error)) co_return Fail(error);
        } else {
            HeadlessRunner(engine, fatal).Run(frames, replay.frameTimes, options_.stats ? &stats : nullptr);
        }
        if (fatal.IsRaised()) {
            // A person playing sees why the game stopped; scripted runs (--frames) only print it.
            if (window && !options_.framesGiven) window->ShowError("Icon Rush", fatal.Message());
            co_return Fail(fatal.Message());
        }
        if (options_.stats) out_ << "iconrush: " << stats.Summary() << "\n";
        // The frames run: a window closed early (or a replay) ran fewer than --frames.
        events.Emit("run_end", {{"frames", engine::Time::frameCount}, {"seed", runSeed}});
        if (fatal.IsRaised()) co_return Fail(fatal.Message());
    }
    if (options_.record) {
        recordFile.flush();
        if (!recordFile) co_return Fail("could not write the whole input record " + options_.record->string());
    }
    co_return kExitOk;
}
