// The cross-promotion panel against a real HTTP server on 127.0.0.1: the answer fetched,
// cached and shown; pictures and videos downloaded once into the cache folder; hostile answers
// and creatives change nothing and are reported.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"
#include "services/ExternalLink.h"
#include "services/HttpPromotionDownloader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TestSupport.h"
#include "services/CreativeSource.h"
#include "ui/AppInfoItem.h"
#include "ui/CreativeDecoder.h"
#include "ui/MoreGamePanel.h"

namespace {

using testing_support::ReadFile;

// A PNG file's bytes, 8 × 8 unless told.
std::string Png(std::uint8_t red, int width = 8, int height = 8) {
    // Everything starts at 255 and only each fourth byte from 0 is changed, so green, blue and
    // alpha stay full: Png(250) and Png(10) are opaque and differ in red alone.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    testing_support::TempDir dir;
    std::string error;
    EXPECT_TRUE(engine::PngWriter::Write(dir.path() / "p.png", width, height, rgba, error)) << error;
    return ReadFile(dir.path() / "p.png");
}

// One promoted app of an answer.
std::string App(const std::string& package, int id, int version, const std::string& creative, int type = 0) {
    // The values go into the JSON unescaped, so they must hold no quotes or backslashes. The
    // package also serves as the name and as the id in the store link. The tests pass type 2 with
    // video creatives and leave it at 0 for pictures.
    return R"({"Version": )" + std::to_string(version) + R"(, "Id": )" + std::to_string(id) + R"(, "PackageName": ")" +
           package + R"(", "Name": ")" + package + R"(", "Description": "d", "Url": "https://store.test/app?id=)" + package +
           R"(", "Creative": ")" + creative + R"(", "Type": )" + std::to_string(type) + "}";
}

// Wraps the apps in the envelope the panel expects; with no apps the list is an empty array, which
// is still valid JSON.
std::string Answer(const std::vector<std::string>& apps) {
    std::string list;
    for (const std::string& app : apps) list += (list.empty() ? "" : ",") + app;
    return R"({"PackageName": "com.iconrush.test", "Platform": 0, "App": [)" + list + "]}";
}

using RecordingOpener = testing_support::RecordingUrlOpener;

// Runs real panels against a local server. A test sets the answer, makes a panel, calls Show and
// then steps frames by hand: Settle waits for the network, Decoded for the decoder, StepUntil for
// any condition. Server handlers run on other threads than the test, so what they share with it is
// locked or atomic.
class MoreGamePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The preferences live in this test's own temporary folder, so no cached answer or stored
        // version comes from another test.
        ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
        // The parsed answer is static and outlives any panel; without the reset a test could start
        // with the one before it.
        MoreGamePanel::data.reset();
        engine::Random::Seed(7);
        httplib::Server& s = local.server();
        s.Get("/api/cross_promotion", [this](const httplib::Request& req, httplib::Response& res) {
            // The lock covers both the recorded query and the answer, which the test thread may
            // replace through SetAnswer while the server is running.
            std::lock_guard lock(mutex);
            queries.push_back(req.get_param_value("PackageName") + "|" + req.get_param_value("Platform"));
            res.set_content(answer, "application/json");
        });
        s.Get("/red.png", [this](const httplib::Request&, httplib::Response& res) {
            // Counts real downloads, which is how the tests tell a picture from the cache from one
            // fetched again.
            ++pictureHits;
            res.set_content(Png(250), "image/png");
        });
        s.Get("/blue.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(Png(10), "image/png"); });
        s.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep a
            // readable size but no pixel data: the failure comes in decoding, not in reading the
            // header.
            res.set_content(Png(10).substr(0, 40), "image/png");
        });
        s.Get("/clip.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(ReadFile(std::filesystem::path(ICONRUSH_MEDIA_FIXTURES) / "tile.mp4"), "video/mp4");
        });
        s.Get("/text.mp4", [](const httplib::Request&, httplib::Response& res) { res.set_content("no video", "video/mp4"); });
        s.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(10, CreativeDecoder::kMaxPictureSide + 1, 4), "image/png");
        });
        // The target is a good picture on the same server, so pictureHits would rise if the
        // redirect were followed.
        s.Get("/moved.png", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(local.Url("/red.png")); });
        // No end and no size: only the size cap stops it.
        s.Get(R"(/endless(/api/cross_promotion)?)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                const std::string block(4096, ' ');
                // Returning false ends the stream. The stopping() test lets the server shut down
                // even when a client is still reading.
                return !local.stopping() && sink.write(block.data(), block.size());
            });
        });
        // A byte now and then: only the time limit stops it.
        s.Get(R"(/trickle(/api/cross_promotion)?)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                // At 20 ms a byte, the 1500 ms limit MakePanel sets is reached after about 75
                // bytes, far too few for a size cap to end it first.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return !local.stopping() && sink.write(" ", 1);
            });
        });
        local.Start();
        // The client, the downloader and the opener are reached through globals that now refer to
        // members of this fixture, so TearDown has to clear them again.
        engine::HttpClient::SetShared(&client);
        PromotionDownloader::Install(std::make_unique<HttpPromotionDownloader>(client));
        ExternalLink::SetOpener(&opener);
    }

    void TearDown() override {
        // The globals are cleared while the members they refer to still exist. The downloader goes
        // before the shared client because it was built on that same client, and the preferences
        // are closed before the temporary folder is destroyed.
        ExternalLink::SetOpener(nullptr);
        PromotionDownloader::Install(nullptr);
        engine::HttpClient::SetShared(nullptr);
        MoreGamePanel::data.reset();
        engine::Prefs::Close();
    }

    void SetAnswer(std::string text) {
        std::lock_guard lock(mutex);
        answer = std::move(text);
    }

    // A panel with `tiles` tiles, hidden, pointed at the local server.
    MoreGamePanel& MakePanel(int tiles) {
        // The counter gives each scene its own name (main1, main2), since several tests make a
        // second or third panel while the first still exists.
        engine::Scene& scene = engine.scenes().CreateScene("main" + std::to_string(++panels));
        engine::GameObject& root = scene.CreateObject("Canvas");
        engine::GameObject& object = scene.CreateObject("MoreGamePanel", &root.transform());
        // Switched off before the component is added, so the panel stays hidden while its fields
        // and tiles are filled in below.
        object.SetActive(false);
        MoreGamePanel& panel = object.AddComponent<MoreGamePanel>();
        panel.Endpoint = local.Url("");
        panel.PackageId = "com.iconrush.test";
        // Well under the 5 s that StepUntil allows, so a stalled answer ends as the client's
        // timeout and not as a test that gave up waiting.
        panel.answerLimits.totalTimeoutMs = 1500;
        for (int i = 0; i < tiles; ++i) {
            engine::GameObject& tileObject = scene.CreateObject("Tile", &object.transform());
            tileObject.AddComponent<engine::Button>();
            AppInfoItem& tile = tileObject.AddComponent<AppInfoItem>();
            // The picture and texts hang under a content object of their own, apart from the tile
            // that carries the button, and the references are wired by hand.
            engine::GameObject& content = scene.CreateObject("gAds", &tileObject.transform());
            tile.gAds = &content;
            tile.Icon = &scene.CreateObject("Icon", &content.transform()).AddComponent<engine::RawImage>();
            tile.Name = &scene.CreateObject("Name", &content.transform()).AddComponent<engine::Text>();
            tile.Des = &scene.CreateObject("Des", &content.transform()).AddComponent<engine::Text>();
            tile.btnOpen = tileObject.GetComponent<engine::Button>();
            panel.listGames.push_back(&tile);
        }
        return panel;
    }

    AppInfoItem& Tile(MoreGamePanel& panel, int i) { return *panel.listGames[static_cast<std::size_t>(i)].Get(); }

    // One frame; the game's NetSystem polls the client the same way.
    void Frame() {
        // Polling comes before the step, so an answer delivered by this poll is already there for
        // the components updated in the same frame.
        client.Poll();
        engine.Step(1.0f / 60.0f);
    }

    // Frames until `done` holds or 5 s of wall time pass.
    template <class F>
    bool StepUntil(F done) {
        // The condition is tested before the first frame, so no frame runs if it already holds.
        // The deadline is wall time because the server and the decoder work in real time, whatever
        // game time the frames add up to.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            // The short sleep leaves the server and decoder threads time to run instead of
            // spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The decoder has finished what the tiles gave it, and a frame has let them take it.
    void Decoded() {
        // WaitIdle covers only work already queued, so the downloads must be in first: tests call
        // Settle before this. The frame afterwards is what lets the tiles collect their results.
        CreativeDecoder::Shared().WaitIdle();
        Frame();
    }

    // Frames until the client has nothing under way (the answers are in).
    bool Settle() {
        // A frame runs before pending() is first looked at, so a request that only a frame starts
        // is not missed. Zero pending says nothing about decoding, which may still be going on.
        Frame();
        return StepUntil([&] { return client.pending() == 0; });
    }

    int ShownTiles(MoreGamePanel& panel) {
        // A tile counts only if it is playing and also visible through all its parents, so a
        // playing tile in a hidden panel is not shown.
        int shown = 0;
        for (const auto& tile : panel.listGames)
            if (tile->nowState == AppInfoItem::State::Playing && tile->gameObject().activeInHierarchy()) ++shown;
        return shown;
    }

    // Every file under the data folder, relative to it (the preference database left out).
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.is_regular_file()) {
                const std::string name = entry.path().lexically_relative(dir.path()).generic_string();
                // The test is on the beginning of the name, so files the database keeps beside
                // itself under names starting with prefs.db are left out too.
                if (name.rfind("prefs.db", 0) != 0) files.insert(name);
            }
        return files;
    }

    // Declared first, so destroyed last: the folder is still there while the engine, the client
    // and the server are taken down.
    testing_support::TempDir dir;
    testing_support::LocalHttpServer local;
    engine::HttpClient client;
    engine::Engine engine;
    RecordingOpener opener;
    std::mutex mutex;
    std::string answer;
    std::vector<std::string> queries;
    std::atomic<int> pictureHits{0};
    int panels = 0;
};

TEST_F(MoreGamePanelTest, TheAnswerIsFetchedCachedAndShownThenServedFromTheCache) {
    SetAnswer(Answer({App("com.studio.kart", 7, 3, local.Url("/red.png")), App("com.studio.jump", 8, 1, local.Url("/blue.png"))}));
    MoreGamePanel& panel = MakePanel(2);
    panel.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(panel) == 2; }));
    // A single entry also shows that the answer was asked for once, with the panel's package and
    // platform 0.
    EXPECT_EQ(queries, std::vector<std::string>{"com.iconrush.test|0"});
    // The cache keeps the answer's text unchanged, not a rewritten form of the parsed data.
    EXPECT_EQ(MoreGamePanel::TamberPromoJsonCache(), answer);
    // A picture's file name is the package followed by the app's id, without an extension:
    // com.studio.kart with id 7 becomes com.studio.kart7.
    EXPECT_EQ(Files(), (std::set<std::string>{"AppPromotion/Image/com.studio.jump8", "AppPromotion/Image/com.studio.kart7"}));
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.studio.kart"), 3);
    const engine::Texture* shown = Tile(panel, 0).ShownTexture();
    ASSERT_NE(shown, nullptr);
    // A picture of 8 pixels a side comes through at its own size; it is not enlarged.
    EXPECT_EQ(shown->width(), 8);

    // The next run, with the server gone: the cached answer and pictures.
    MoreGamePanel::data.reset();
    client.SetOffline(true);
    // Taken after both tiles were shown, so any further hit would mean the second panel had
    // downloaded the picture again.
    const int hits = pictureHits;
    MoreGamePanel& later = MakePanel(2);
    later.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(later) == 2; }));
    EXPECT_EQ(pictureHits, hits);
}

TEST_F(MoreGamePanelTest, AGrownVersionIsDownloadedAgainAndStoredAfterTheFile) {
    SetAnswer(Answer({App("com.studio.kart", 7, 3, local.Url("/red.png"))}));
    MoreGamePanel& panel = MakePanel(1);
    panel.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(panel) == 1; }));
    EXPECT_EQ(pictureHits, 1);
    // The same version again: from the cache.
    MoreGamePanel::data.reset();
    // The answer itself is still fetched, since the client is online; only the picture must come
    // from the cache, because the stored version is 3 as well.
    MakePanel(1).Show(true, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pictureHits, 1);
    // Version 4: downloaded again.
    MoreGamePanel::data.reset();
    // Only the version differs, 4 against the stored 3, so it alone must cause the second
    // download.
    SetAnswer(Answer({App("com.studio.kart", 7, 4, local.Url("/red.png"))}));
    MoreGamePanel& grown = MakePanel(1);
    grown.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(grown) == 1; }));
    EXPECT_EQ(pictureHits, 2);
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.studio.kart"), 4);
}

TEST_F(MoreGamePanelTest, HostileAnswersChangeNothingAndAreReported) {
    const std::string good = Answer({App("com.studio.kart", 7, 3, local.Url("/red.png"))});
    // A good answer is cached beforehand so that there is something to lose: each bad answer must
    // leave this text as it is.
    MoreGamePanel::SetTamberPromoJsonCache(good);
    struct Case {
        const char* what;
        std::string answer;
        std::string path;
        const char* reason;
    };
    // An empty path means the normal endpoint with the given answer; the two streaming routes
    // ignore the answer text. The reason is a piece of text that must appear in the log.
    const std::vector<Case> cases = {
        {"not JSON", "<html>oops</html>", "", "invalid JSON"},
        {"wrong types", R"({"App": [{"PackageName": 5}]})", "", "App[0].PackageName"},
        {"huge", std::string(AppPromotion::kMaxAnswerBytes + 10, ' '), "", "too_large"},
        {"never ends", "", "/endless", "too_large"},
        {"too slow", "", "/trickle", "timed_out"},
    };
    for (const Case& c : cases) {
        MoreGamePanel::data.reset();
        SetAnswer(c.answer);
        MoreGamePanel& panel = MakePanel(1);
        if (!c.path.empty()) panel.Endpoint = local.Url(c.path);
        // A fresh capture for each case, started before Show, so a reason logged by an earlier
        // case cannot satisfy this one.
        testing_support::LogCapture log;
        panel.Show(true, false);
        ASSERT_TRUE(Settle()) << c.what;
        Frame();
        EXPECT_FALSE(MoreGamePanel::data) << c.what;
        EXPECT_EQ(MoreGamePanel::TamberPromoJsonCache(), good) << c.what;
        EXPECT_EQ(ShownTiles(panel), 0) << c.what;
        EXPECT_TRUE(log.ContainsText(c.reason)) << c.what;
    }
    // No creative was fetched either, not even the one named in the good cached answer.
    EXPECT_TRUE(Files().empty());
}

TEST_F(MoreGamePanelTest, HostileCreativesAreDroppedAndNothingLeavesTheCacheFolder) {
    // The first app's creative is the good /red.png, so only its package name can get it refused,
    // and pictureHits staying at 0 shows that this happens before any request.
    SetAnswer(Answer({App("../../escape", 1, 1, local.Url("/red.png")), App("com.broken.pic", 2, 1, local.Url("/broken.png")),
                      App("com.text.video", 3, 1, local.Url("/text.mp4"), 2), App("com.big.pic", 4, 1, local.Url("/endless"))}));
    MoreGamePanel& panel = MakePanel(3);
    // At 4096 bytes a block, the endless stream passes this limit after 16 blocks. It is set
    // before Show, so the download starts with it.
    for (const auto& tile : panel.listGames) tile->pictureLimits.maxBytes = 64 * 1024;
    testing_support::LogCapture log;
    panel.Show(true, false);
    ASSERT_TRUE(Settle());
    // The cut picture and the text sent as a video arrive as ordinary successful answers, so they
    // can fail only once the decoder has looked at them.
    Decoded();
    EXPECT_EQ(ShownTiles(panel), 0);
    EXPECT_EQ(pictureHits, 0);
    EXPECT_TRUE(Files().empty());
    // GetInt gives 0 here because no version was stored; a stored one would mark the broken file
    // as up to date.
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.broken.pic"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.text.video"), 0);
    EXPECT_TRUE(log.ContainsText("escape"));
    EXPECT_TRUE(log.ContainsText("com.broken.pic"));
    EXPECT_TRUE(log.ContainsText("com.text.video"));
    // From AppPromotion/Image the name ../../escape1 leads to the data folder itself, which the
    // Files() check covers; this looks one level higher, beside that folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape1"));
}

TEST_F(MoreGamePanelTest, AVideoTileLoopsItsFramesFromTheCache) {
    SetAnswer(Answer({App("com.studio.clip", 5, 2, local.Url("/clip.mp4"), 2)}));
    MoreGamePanel& panel = MakePanel(1);
    panel.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(panel) == 1; }));
    AppInfoItem& tile = Tile(panel, 0);
    EXPECT_GT(tile.videoFrameCount(), 1);
    // Videos go to a folder of their own, named by package and extension without the id that
    // picture names carry.
    EXPECT_EQ(Files(), std::set<std::string>{"AppPromotion/Video/com.studio.clip.mp4"});
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.studio.clip"), 2);
    const engine::Texture* first = tile.ShownTexture();
    // Twelve frames of 1/60 s are 0.2 s of game time, so a video frame must last less than that
    // for the texture to have changed.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_NE(tile.ShownTexture(), first);
    // A reshuffle that deals the tile its own app again keeps it playing, not decoded again.
    const engine::Texture* now = tile.ShownTexture();
    // With one app and one tile the deal can only repeat itself. No frame runs before the checks,
    // so a restart could not be hidden by a quick reload.
    panel.HandleData();
    EXPECT_EQ(tile.ShownTexture(), now);
    EXPECT_EQ(tile.nowState, AppInfoItem::State::Playing);
}

TEST_F(MoreGamePanelTest, InstalledAppsAreLeftOut) {
    // The space after the comma is deliberate: com.b must be recognised without it.
    engine::Prefs::SetString("InstalledPackages", "com.a, com.b");
    SetAnswer(Answer({App("com.a", 1, 1, local.Url("/red.png")), App("com.b", 2, 1, local.Url("/red.png"))}));
    MoreGamePanel& panel = MakePanel(2);
    panel.Show(true, false);
    ASSERT_TRUE(Settle());
    Frame();
    // Makes sure the answer did arrive and was parsed; otherwise the zero counts below would prove
    // nothing.
    ASSERT_TRUE(MoreGamePanel::data);
    EXPECT_EQ(ShownTiles(panel), 0);
    EXPECT_EQ(pictureHits, 0);
}

TEST_F(MoreGamePanelTest, EachReshuffleDrawsTwoDifferentAppsFromAllFive) {
    std::vector<std::string> apps;
    // No creatives: only the draws matter here.
    for (int i = 0; i < 5; ++i) apps.push_back(App("com.app" + std::to_string(i), i, 1, ""));
    SetAnswer(Answer(apps));
    MoreGamePanel& panel = MakePanel(2);
    // The interval is three frames of 1/60 s. Each round below steps four, about 0.067 s, so at
    // least one reshuffle falls between two readings.
    panel.timeToLoadPromo = 0.05f;
    testing_support::LogCapture log;
    panel.Show(true, false);
    ASSERT_TRUE(Settle());
    std::set<std::string> seen;
    for (int round = 0; round < 15; ++round) {
        // The config is read instead of counting shown tiles, since an app without a creative is
        // dealt to a tile but has nothing to play.
        const std::string a = Tile(panel, 0).config->PackageName, b = Tile(panel, 1).config->PackageName;
        EXPECT_NE(a, b);
        seen.insert(a);
        seen.insert(b);
        for (int i = 0; i < 4; ++i) Frame();
    }
    // If the draws are even, a given app is missing from a pair 6 times in 10, and from all 15
    // rounds about 5 times in 10,000.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(MoreGamePanelTest, ATapOpensTheStoreLinkWithTheTrackingSuffix) {
    SetAnswer(Answer({App("com.studio.kart", 7, 3, local.Url("/red.png"))}));
    MoreGamePanel& panel = MakePanel(1);
    panel.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(panel) == 1; }));
    // The click event is raised directly, with no pointer input. The store link already has a
    // query, so the suffix must join it with '&', and its c value is the panel's own PackageId.
    Tile(panel, 0).btnOpen->onClick.Invoke();
    EXPECT_EQ(opener.urls, std::vector<std::string>{
                               "https://store.test/app?id=com.studio.kart&c=com.iconrush.test&af_adset=EndGame_SceneLevel&af_ad=Image"});
}

TEST_F(MoreGamePanelTest, OfflineWithNothingCachedTheDefaultIsShown) {
    client.SetOffline(true);
    MoreGamePanel& panel = MakePanel(1);
    // The default has the same JSON form as a server answer. One frame is enough below because no
    // request has to be waited for.
    panel.PromoteDefault = Answer({App("com.default", 1, 1, "")});
    panel.Show(true, false);
    Frame();
    ASSERT_TRUE(MoreGamePanel::data);
    EXPECT_EQ(Tile(panel, 0).config->PackageName, "com.default");
    EXPECT_TRUE(queries.empty());
}

// Creatives come from the endpoint's host, or a host the panel lists, and never by a redirect:
// an answer cannot make the game poll another service.
TEST_F(MoreGamePanelTest, CreativesComeOnlyFromAllowedHostsWithoutRedirects) {
    testing_support::LocalHttpServer other;
    std::atomic<int> otherHits{0};
    other.server().Get("/red.png", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content(Png(250), "image/png");
    });
    other.Start();
    SetAnswer(Answer({App("com.other.host", 1, 1, other.Url("/red.png")), App("com.moved", 2, 1, local.Url("/moved.png"))}));
    {
        MoreGamePanel& panel = MakePanel(2);
        testing_support::LogCapture log;
        panel.Show(true, false);
        ASSERT_TRUE(Settle());
        Decoded();
        EXPECT_EQ(ShownTiles(panel), 0);
        EXPECT_EQ(otherHits, 0);
        EXPECT_EQ(pictureHits, 0) << "the redirect is not followed";
        EXPECT_TRUE(log.ContainsText("on a host the panel does not allow: " + other.Url("/red.png")));
    }
    // Listed in the panel's settings: fetched.
    MoreGamePanel::data.reset();
    SetAnswer(Answer({App("com.other.host", 1, 1, other.Url("/red.png"))}));
    MoreGamePanel& listed = MakePanel(1);
    // The list takes what HostOf returns, not a full address, so the entry has the same form as
    // the host taken from a creative's address.
    listed.creativeHosts = {*CreativeSource::HostOf(other.Url("/"))};
    listed.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(listed) == 1; }));
    // Exactly one request: the refusal in the first half sent none, and the listing here allowed
    // one.
    EXPECT_EQ(otherHits, 1);
}

// Pictures are decoded off the frame, refused beyond 1024 pixels a side, and shown scaled to
// what a tile needs.
TEST_F(MoreGamePanelTest, PicturesOverTheSideLimitAreRefused) {
    // At one pixel over the limit by 4 high the file is small, so the side limit refuses it and
    // not the byte limit.
    SetAnswer(Answer({App("com.wide.pic", 1, 1, local.Url("/wide.png"))}));
    MoreGamePanel& panel = MakePanel(1);
    testing_support::LogCapture log;
    panel.Show(true, false);
    ASSERT_TRUE(Settle());
    Decoded();
    EXPECT_EQ(ShownTiles(panel), 0);
    EXPECT_TRUE(log.ContainsText("larger than 1024 on a side")) << "refused by its header, not decoded";
    EXPECT_TRUE(Files().empty());
}

// The files of apps the answer no longer lists leave the cache with the next answer.
TEST_F(MoreGamePanelTest, AnAnswerWithoutAnAppRemovesItsFiles) {
    SetAnswer(Answer({App("com.studio.kart", 7, 3, local.Url("/red.png")), App("com.studio.clip", 5, 2, local.Url("/clip.mp4"), 2)}));
    MoreGamePanel& panel = MakePanel(2);
    panel.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(panel) == 2; }));
    EXPECT_EQ(Files().size(), 2u);
    // Stands for a new run: the parsed answer is dropped while the cached files and preferences
    // stay.
    MoreGamePanel::data.reset();
    SetAnswer(Answer({App("com.studio.kart", 7, 3, local.Url("/red.png"))}));
    MoreGamePanel& next = MakePanel(1);
    next.Show(true, false);
    ASSERT_TRUE(StepUntil([&] { return ShownTiles(next) == 1; }));
    // The clip's video is gone, while the picture of the app still listed is kept.
    EXPECT_EQ(Files(), std::set<std::string>{"AppPromotion/Image/com.studio.kart7"});
}

}  // namespace
