// The shipped screens on the shipped content: every button is reachable the way a player gets
// to it and does something; the rewarded-video requests with no fill and offline; back closes
// the front-most popup first; the win screen's payout and reward track; the gift box's timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameEvents.h"
#include "framework/WallClock.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "hero/SkinCharacterController.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "platform/RemoteConfigService.h"
#include "services/TamberRemoteConfig.h"
#include "tests/support/ShippedGame.h"
#include "ui/KeyIcons.h"
#include "ui/MoreGamePanel.h"
#include "ui/LuckyWheel.h"
#include "ui/PopupRateGame.h"
#include "ui/PopupShowRewards.h"
#include "ui/RewardLuckyWheel.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/PopupRewardEndGame.h"
#include "ui/ShopCharacter.h"
#include "ui/UISetting.h"
#include "obstacles/TapControll.h"
#include "ui/ItemSkin.h"
#include "ui/UiController.h"
#include "engine/ui/Image.h"
#include "data/catalogues/DataTexture.h"
#include "ui/UiSprites.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"
#include "ui/WaitingCanvas.h"

namespace {

// Plays the shipped game through its own widgets and checks what the player sees, what is stored
// and which events go out. ScreensTest starts a fresh game in the lobby with a recorder for
// events; MetaGameTest adds a wall clock that the test moves. A test taps widgets by path, steps
// frames so that ads, animations and timers run, then reads captions, player data and recorded
// events. Some tests call TearDown and SetUp themselves to start over, so both have to work more
// than once on one fixture.
struct Event {
    std::string name;
    std::string text;  // the fields, "key=value;" each
};

// Flattens each event's fields into one string, in the order the game passed them, so a test can
// look for a run of fields. In "kind=SKIN;id=1;" the closing semicolon matters: without it the
// search would also find id=10.
class Recorder final : public GameEvents::Sink {
public:
    std::vector<Event> events;
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override {
        // The name and the fields are copied into strings here, so the record does not depend on
        // the caller's views after the call.
        Event e{std::string(event), {}};
        for (const GameEvents::Field& f : fields) {
            e.text += std::string(f.name) + "=";
            // A field of any other kind keeps its name with nothing after the sign, as in
            // "name=;".
            if (f.kind == GameEvents::Field::Kind::Text) e.text += std::string(f.text);
            else if (f.kind == GameEvents::Field::Kind::Int) e.text += std::to_string(f.i);
            e.text += ";";
        }
        events.push_back(std::move(e));
    }
    // Counts the events of one name whose fields contain the given part. The empty default is
    // found in every string, so it counts by name alone. The conditional takes in the whole test
    // before it, so each event adds 1 or 0.
    int Count(const std::string& name, const std::string& part = "") const {
        int n = 0;
        for (const Event& e : events) n += e.name == name && e.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

// The members are public because the case tables hold lambdas that are handed the fixture by
// reference.
class ScreensTest : public ::testing::Test {
public:
    // The recorder and the ad network go in before the game is made, so start-up already runs with
    // them and its events are counted. The events are cleared because a test may call this again
    // on the same fixture.
    void SetUp() override {
        events.events.clear();
        GameEvents::SetSink(&events);
        // The network is made from the settings as they stand now. A test that changes them has to
        // start the game over.
        platform::AdNetwork::Install(std::make_unique<platform::HouseAdNetwork>(ads));
        game = std::make_unique<testing_support::ShippedGame>();
        ASSERT_TRUE(game->ok()) << game->why();
        // Nobody at the controls but the test.
        engine::InputSystem::Get().SetSource(nullptr);
        ASSERT_TRUE(game->StepUntil(GameState::LOBBY));
        game->Step(2);
    }
    // The game goes first, while the network and the recorder it was using are still in place. The
    // promo cache, the clock source and the time scale are static and outlive a game; a test that
    // ended with settings open would otherwise leave the next one at time scale 0.
    void TearDown() override {
        game.reset();
        MoreGamePanel::data.reset();
        platform::AdNetwork::Install(nullptr);
        GameEvents::SetSink(nullptr);
        WallClock::SetSource({});
        engine::Time::timeScale = 1.0f;
    }

    // Looked up on every call and not kept, since a test may replace the game halfway through.
    GameManager& Game() { return *GameManager::Instance(); }
    UiController& Ui() { return *Game().UiController(); }
    PlayerDataManager& Data() { return *Game().PlayerDataManager(); }
    engine::UiSystem& Widgets() { return engine::UiSystem::Get(); }
    GameState State() { return static_cast<GameState>(Game().GameStateController().GetCurrentState()); }
    // A tap on the named widget, then a frame.
    bool Click(std::string_view path) {
        // The answer is taken before the frame runs: it says whether the tap was accepted, not
        // what came of it.
        const bool clicked = Widgets().Click(path);
        game->Step();
        return clicked;
    }
    void Back() {
        engine::InputSystem::Get().PressBack();
        game->Step();
    }
    // Relies on the lookup finding nothing for a widget that is not on screen. A bare name such as
    // "TabHat" works as well as a path from the screen down.
    bool Shown(std::string_view path) { return Widgets().FindWidget(path) != nullptr; }
    // Takes the path of a text or of a button, whose label is then found among its children. A
    // missing widget and one without a text both give an empty string, so an empty caption does
    // not tell the two apart.
    std::string Caption(std::string_view path) {
        engine::GameObject* o = Widgets().FindWidget(path);
        const engine::Text* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : "";
    }

    // Changed by tests between TearDown and SetUp.
    platform::HouseAdNetwork::Settings ads;
    Recorder events;
    std::unique_ptr<testing_support::ShippedGame> game;
};

// Each button of the main scene, how a player reaches it, and what its tap must do.
struct ButtonCase {
    // The first part names the screen and the last the button; the check for missing rows below is
    // built on those two.
    std::string path;
    // Starts from a fresh game in the lobby and has to leave the button on screen.
    std::function<void(ScreensTest&)> reach;
    // Runs one frame after the tap. Rows whose effect takes longer step the game themselves.
    std::function<void(ScreensTest&)> check;
};

// First compares the rows with the buttons found in the scene, so a new button without a row
// fails. Then every row gets a game of its own: reach the button, tap it, check what happened.
TEST_F(ScreensTest, EveryButtonIsReachableAndDoesSomething) {
    using T = ScreensTest;
    const auto none = [](T&) {};
    // A failed assertion in here leaves only the lambda. The row goes on to its own tap, which
    // then fails and ends the test.
    const auto via = [](std::string path) { return [path](T& t) { ASSERT_TRUE(t.Click(path)) << path; }; };
    const auto opens = [](std::string screen) { return [screen](T& t) { EXPECT_TRUE(t.Shown(screen)) << screen; }; };
    const auto closes = [](std::string screen) { return [screen](T& t) { EXPECT_FALSE(t.Shown(screen)) << screen; }; };
    const auto settings = via("UiMainLobby/btnSetting");
    // The pack's button asks the store, whose sheet names the product; confirming grants it.
    const auto buys = [](std::string product, std::function<void(T&)> granted) {
        // Both arguments are captured by value, because the returned check runs long after this
        // call is over.
        return [product, granted](T& t) {
            ASSERT_TRUE(t.Shown("StoreDialog/Panel"));
            EXPECT_NE(t.Caption("StoreDialog/Panel/Sheet/txtMessage").find(product), std::string::npos);
            ASSERT_TRUE(t.Click("StoreDialog/Panel/Sheet/btnConfirm"));
            // Gives the store's answer time to reach the game before the goods are looked for.
            t.game->Step(2);
            granted(t);
        };
    };
    const auto shop = via("UiMainLobby/btnSkin");
    const auto win = [](T& t) { t.Game().UiController()->OpenUiWin(400); };
    // The race is started first, so the loss comes during a run and retrying has a lobby to go
    // back to.
    const auto lose = [](T& t) {
        ASSERT_TRUE(t.Click("UiMainLobby/BtnPlay"));
        t.Game().UiController()->OpenUiLose();
    };
    const auto reward = [](T& t) {
        RewardEndGame r;
        r.Type = TypeEquipment::SKIN;
        r.Id = 5;
        t.Game().UiController()->OpenPopupReward(r, TypeDialogReward::END_GAME);
    };
    // The keys are stored before the room opens, so it is laid out with them: three leave no video
    // button, none leaves no chest to open.
    const auto chestRoom = [](int keys) {
        return [keys](T& t) {
            t.Data().SetKey(keys);
            t.Ui().OpenPopupChestKey(t.Data().DataRewardEndGame->Datas.front());
        };
    };
    const auto rate = [](T& t) {
        t.Ui().OpenRateGame();
        t.game->Step();
    };
    const std::vector<ButtonCase> cases = {
        {"UiMainLobby/BtnPlay", none, [](T& t) { EXPECT_EQ(t.State(), GameState::IN_GAME); }},
        {"UiMainLobby/btnSkin", none, opens("ShopCharacter")},
        {"UiMainLobby/btnLuckySpin", none, opens("LuckyWheel")},
        {"UiMainLobby/btnShop", none,
         [](T& t) {
             EXPECT_TRUE(t.Shown("ShopIap"));
             EXPECT_EQ(t.Caption("ShopIap/Panel/btnBuy_HEAP/txtPrice"), "$1.99") << "the store's price";
             EXPECT_EQ(t.Caption("ShopIap/Panel/btnBuy_HEAP/txtAmount"), "+3000");
         }},
        {"UiMainLobby/btnNoAds", none, opens("StoreDialog/Panel")},
        {"UiMainLobby/btnSetting", none, opens("UISetting")},
        {"UiMainLobby/btnGift", none, [](T& t) { EXPECT_TRUE(t.Shown("WaitingCanvas")); }},
        {"UiTop/btnSetting", none, opens("UISetting")},
        {"UiMainLobby/btnMoreGame", none, opens("MoreGamePanel")},
        {"MoreGamePanel/Panel/btnClose", via("UiMainLobby/btnMoreGame"), closes("MoreGamePanel")},
        {"MoreGamePanel/btnBG", via("UiMainLobby/btnMoreGame"), closes("MoreGamePanel")},
        // A promoted app from the cached answer (the run is offline).
        {"MoreGamePanel/Panel/AppInfoItem",
         [](T& t) {
             // The answer has to be cached before the panel is opened. The promoted address
             // already has a query, so the check expects the game's own parameter to be joined
             // with an ampersand. TearDown clears the cache for the rows that follow.
             MoreGamePanel::SetTamberPromoJsonCache(R"({"App": [{"PackageName": "com.other.game", "Url": "https://store.test/x?id=1"}]})");
             t.Click("UiMainLobby/btnMoreGame");
             t.game->Step();
         },
         [](T& t) { EXPECT_EQ(t.events.Count("open_url", "https://store.test/x?id=1&c="), 1); }},
        {"ShopCharacter/Panel/btnClose", via("UiMainLobby/btnSkin"), closes("ShopCharacter")},
        {"ShopCharacter/Panel/TabPets", shop, [](T& t) { EXPECT_TRUE(t.Shown("TabContentPet")); EXPECT_FALSE(t.Shown("TabContentSkin")); }},
        {"ShopCharacter/Panel/TabSkins", [shop](T& t) { shop(t); t.Click("TabPets"); }, [](T& t) { EXPECT_TRUE(t.Shown("TabContentSkin")); }},
        {"ShopCharacter/Panel/TabHats", shop, [](T& t) { EXPECT_TRUE(t.Shown("TabHat")); EXPECT_FALSE(t.Shown("TabContentSkin")); }},
        {"ShopCharacter/Panel/TabSkills", shop, [](T& t) { EXPECT_TRUE(t.Shown("TabContentSkill")); EXPECT_FALSE(t.Shown("TabContentSkin")); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin3/btnView", shop, [](T& t) { EXPECT_EQ(static_cast<int>(t.Ui().ShopCharater->SkinCharacterController()->Skin()), 5); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin5/btnSpin", shop, [](T& t) { EXPECT_TRUE(t.Shown("LuckyWheel")); EXPECT_FALSE(t.Shown("ShopCharacter")); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin0/btnUnlockCoin", [shop](T& t) { t.Data().SetGold(500); shop(t); },
         [](T& t) { EXPECT_EQ(t.Data().GetGold(), 0); EXPECT_EQ(t.events.Count("unlock", "kind=SKIN;id=1;"), 1); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin0/btnUnlockVideo", shop, [](T& t) { EXPECT_EQ(t.events.Count("video", "video_shop_skin"), 1); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin0/btnRemove", [shop](T& t) { t.Data().SetUnlockSkin(TypeEquipment::SKIN, 1); shop(t); },
         [](T& t) { EXPECT_EQ(t.events.Count("equip", "kind=SKIN;id=-1;"), 1); }},
        {"ShopCharacter/Panel/TabContentSkin/Content/Page0/ItemSkin0/btnUse", [shop](T& t) { t.Data().SetUnlockSkin(TypeEquipment::SKIN, 1); t.Data().SetIdEquipSkin(TypeEquipment::SKIN, 0); shop(t); },
         [](T& t) { EXPECT_EQ(t.Data().GetIdEquipSkin(TypeEquipment::SKIN), 1); }},
        {"LuckyWheel/Panel/btnClose", via("UiMainLobby/btnLuckySpin"), closes("LuckyWheel")},
        {"LuckyWheel/btnBG", via("UiMainLobby/btnLuckySpin"), closes("LuckyWheel")},
        {"ShopIap/Panel/btnClose", via("UiMainLobby/btnShop"), closes("ShopIap")},
        // Each pack's button opens the store's sheet for its product; buying there grants it.
        {"ShopIap/Panel/btnBuy_ONE", via("UiMainLobby/btnShop"), buys("Handful of Gold", [](T& t) { EXPECT_EQ(t.Data().GetGold(), 1000); })},
        {"ShopIap/Panel/btnBuy_HEAP", via("UiMainLobby/btnShop"), buys("Heap of Gold", [](T& t) { EXPECT_EQ(t.Data().GetGold(), 3000); })},
        {"ShopIap/Panel/btnBuy_PACK", via("UiMainLobby/btnShop"), buys("Pack of Gold", [](T& t) { EXPECT_EQ(t.Data().GetGold(), 6500); })},
        {"ShopIap/Panel/btnBuy_CLOTH_SACK", via("UiMainLobby/btnShop"),
         buys("Cloth Sack", [](T& t) { EXPECT_TRUE(t.Data().GetUnlockSkin(TypeEquipment::SKIN, 6)); EXPECT_TRUE(t.Shown("PopupRewardEndGame")); })},
        {"ShopIap/Panel/btnBuy_IRON_CASE", via("UiMainLobby/btnShop"), buys("Iron Case", [](T& t) { EXPECT_TRUE(t.Data().GetUnlockSkin(TypeEquipment::PET, 4)); })},
        {"ShopIap/Panel/btnBuy_GOLDEN", via("UiMainLobby/btnShop"), buys("Golden Chest", [](T& t) { EXPECT_EQ(t.Data().GetGold(), 50000); })},
        {"ShopIap/Panel/btnBuy_NO_ADS_PREMIUM", via("UiMainLobby/btnShop"),
         buys("No Ads Premium", [](T& t) {
             EXPECT_TRUE(t.Data().IsNoAds());
             // The pack stays in the list once owned, but its button no longer takes a tap.
             EXPECT_FALSE(t.Widgets().FindWidget("ShopIap/Panel/btnBuy_NO_ADS_PREMIUM")->GetComponent<engine::Button>()->interactable);
         })},
        {"ShopIap/Panel/btnBuy_NO_ADS_BASIC", via("UiMainLobby/btnShop"), buys("No Ads", [](T& t) { EXPECT_TRUE(t.Data().IsNoAds()); })},
        {"StoreDialog/Panel/Sheet/btnConfirm", via("UiMainLobby/btnNoAds"),
         [](T& t) {
             t.game->Step(2);
             EXPECT_TRUE(t.Data().IsNoAds());
             EXPECT_FALSE(t.Shown("StoreDialog/Panel"));
             // The lobby's own offer is switched off as well, so the same thing cannot be asked
             // for twice.
             EXPECT_FALSE(t.Ui().UiMainLobby->BtnNoAds()->interactable);
             EXPECT_FALSE(t.Shown("BannerAd")) << "no banner once ads are removed";
             EXPECT_EQ(t.events.Count("purchase", "pack=NO_ADS_BASIC;result=granted"), 1);
         }},
        {"StoreDialog/Panel/Sheet/btnCancel", via("UiMainLobby/btnNoAds"),
         [](T& t) {
             // The same two frames that a confirmed purchase gets, so a grant arriving late would
             // still be seen.
             t.game->Step(2);
             EXPECT_FALSE(t.Data().IsNoAds());
             EXPECT_FALSE(t.Shown("StoreDialog/Panel"));
             EXPECT_EQ(t.events.Count("purchase"), 0);
         }},
        {"ShopIap/btnBG", via("UiMainLobby/btnShop"), closes("ShopIap")},
        {"UISetting/Panel/btnMusic", settings, [](T& t) { EXPECT_FALSE(t.Data().GetMusicSetting()); EXPECT_EQ(t.Caption("UISetting/Panel/btnMusic"), "OFF"); }},
        {"UISetting/Panel/btnSound", settings, [](T& t) { EXPECT_FALSE(t.Data().GetSoundSetting()); }},
        {"UISetting/Panel/btnVibration", settings, [](T& t) { EXPECT_FALSE(t.Data().GetVibrationSetting()); }},
        {"UISetting/Panel/btnHoldToPunch", settings,
         [](T& t) { EXPECT_TRUE(t.Data().GetHoldToPunch()); EXPECT_EQ(t.Caption("UISetting/Panel/btnHoldToPunch"), "ON"); }},
        {"UISetting/Panel/btnMusicDown", settings, [](T& t) { EXPECT_EQ(t.Data().GetMusicVolume(), 90); }},
        {"UISetting/Panel/btnMusicUp", [](T& t) { t.Data().SetMusicVolume(50); t.Click("UiMainLobby/btnSetting"); },
         [](T& t) { EXPECT_EQ(t.Data().GetMusicVolume(), 60); EXPECT_EQ(t.Caption("UISetting/Panel/txtMusicVolume"), "60%"); }},
        {"UISetting/Panel/btnFxDown", settings, [](T& t) { EXPECT_EQ(t.Data().GetFxVolume(), 90); }},
        {"UISetting/Panel/btnFxUp", [](T& t) { t.Data().SetFxVolume(0); t.Click("UiMainLobby/btnSetting"); },
         [](T& t) { EXPECT_EQ(t.Data().GetFxVolume(), 10); }},
        {"UISetting/Panel/btnRateUs", settings, [](T& t) { EXPECT_EQ(t.events.Count("open_url", "market://"), 1); }},
        // Restores what was bought before: here no-ads, granted once already, so nothing again.
        {"UISetting/Panel/btnRestorePurchase",
         [](T& t) {
             // Buys no-ads first, so that the restore has an earlier purchase to bring back.
             t.Click("UiMainLobby/btnNoAds");
             t.Click("StoreDialog/Panel/Sheet/btnConfirm");
             t.game->Step(2);
             t.Click("UiMainLobby/btnSetting");
         },
         [](T& t) {
             t.game->Step(2);
             // The one grant is the purchase made on the way here. The restore presents the same
             // token again, which is refused, so restoring never pays a second time.
             EXPECT_EQ(t.events.Count("purchase", "result=granted"), 1);
             EXPECT_EQ(t.events.Count("purchase", "result=refused;reason=the purchase token was granted before"), 1);
         }},
        {"UISetting/Panel/btnClose", settings, [](T& t) { EXPECT_FALSE(t.Shown("UISetting")); EXPECT_EQ(engine::Time::timeScale, 1.0f); }},
        {"UiWin/Panel/btnCollectGold", win, [](T& t) { EXPECT_EQ(t.Data().GetGold(), 100); }},
        {"UiWin/Panel/btnX3Coin", win, [](T& t) { EXPECT_EQ(t.events.Count("video", "video_x3_gold_end_game"), 1); }},
        {"UiLose/Panel/btnRetry", lose,
         [](T& t) {
             t.game->Step(10);
             // The first opening was the lobby at start-up, the second is the one after the level
             // was loaded again.
             EXPECT_EQ(t.events.Count("screen", "name=UiMainLobby;state=opened"), 2) << "the level again, in its lobby";
         }},
        // Every loss hides the revive button; it shows only where a loss path lets it.
        {"UiLose/Panel/btnSkipLevel",
         [lose](T& t) {
             // The loss has to come first: opening the screen hides the button, so showing it
             // earlier would have no effect.
             lose(t);
             t.Game().UiController()->UiLose->btnRevive()->gameObject().SetActive(true);
         },
         [](T& t) { EXPECT_EQ(t.events.Count("video", "video_reward_revive"), 1); }},
        {"PopupRewardEndGame/Panel/btnVideo", reward, [](T& t) { EXPECT_EQ(t.events.Count("video", "video_reward_end_game"), 1); }},
        {"PopupRewardEndGame/Panel/btnClose", reward, [](T& t) { EXPECT_EQ(t.Data().GetCurrentIndexRewardEndGame(), 1); }},
        {"PopupRewardEndGame/Panel/btnClaim",
         [](T& t) {
             RewardEndGame r;
             // The wheel's kind of popup announces an item and offers the claim button; the
             // end-game kind used above offers the video and close buttons.
             t.Game().UiController()->OpenPopupReward(r, TypeDialogReward::LUCKY_WHEEL);
         },
         [](T& t) { EXPECT_FALSE(t.Shown("PopupRewardEndGame")); }},
        // The duel's tap button (shown by the duel itself; here straight away): a tap is a punch.
        {"TapControll/BtnTap",
         [](T& t) {
             // The race has to be running before the duel's button is shown, since the lobby would
             // otherwise still be up.
             ASSERT_TRUE(t.Click("UiMainLobby/BtnPlay"));
             t.Game().UiController()->TapBtn(true);
         },
         [](T& t) { EXPECT_EQ(t.Game().UiController()->TapControll->TapCount(), 1); }},
        {"PopupDialogCanvas/Panel/btnClose", [](T&) { PopupDialogCanvas::Instance()->Show("No Video!"); },
         closes("PopupDialogCanvas")},
        {"LuckyWheel/Panel/btnFreeSpin", via("UiMainLobby/btnLuckySpin"),
         [](T& t) { EXPECT_FALSE(t.Data().GetFreeSpin()); EXPECT_EQ(t.Data().GetNumberWatchVideoSpin(), 1); }},
        {"LuckyWheel/Panel/btnVideoSpin", via("UiMainLobby/btnLuckySpin"), [](T& t) { EXPECT_TRUE(t.Shown("WaitingCanvas")); }},
        {"PopupChestKey/Panel/Chest1/btnChest", chestRoom(3), [](T& t) { EXPECT_EQ(t.Data().GetKey(), 2); EXPECT_GE(t.Data().GetGold(), 100); }},
        {"PopupChestKey/Panel/btnVideo",
         [chestRoom](T& t) {
             // The single key is spent on the first chest. The video button stays hidden while
             // there are keys left.
             chestRoom(1)(t);
             ASSERT_TRUE(t.Click("PopupChestKey/Panel/Chest1/btnChest"));
         },
         [](T& t) { EXPECT_EQ(t.events.Count("video", "video_reward_chest_key"), 1); }},
        {"PopupChestKey/Panel/btnDone",
         [chestRoom](T& t) {
             chestRoom(0)(t);
             // Stands in for two videos already watched. The room was laid out when it opened, so
             // the layout has to be made again for Done to take the video button's place.
             t.Ui().PopupChestKey->NumberWatchVideo = 2;
             t.Ui().PopupChestKey->SetLayoutKey();
         },
         closes("PopupChestKey")},
        {"PopupChestKey/Panel/btnClose", chestRoom(3), [](T& t) { EXPECT_EQ(t.Data().GetKey(), 0); EXPECT_FALSE(t.Shown("PopupChestKey")); }},
        {"PopupRateGame/Panel/btnStar1", rate, [](T&) { EXPECT_EQ(PopupRateGame::Instance()->star, 1); }},
        {"PopupRateGame/Panel/btnStar2", rate, [](T&) { EXPECT_EQ(PopupRateGame::Instance()->star, 2); }},
        {"PopupRateGame/Panel/btnStar3", rate, [](T&) { EXPECT_EQ(PopupRateGame::Instance()->star, 3); }},
        {"PopupRateGame/Panel/btnStar4", rate, [](T&) { EXPECT_EQ(PopupRateGame::Instance()->star, 4); }},
        {"PopupRateGame/Panel/btnStar5", rate, [](T&) { EXPECT_EQ(PopupRateGame::Instance()->star, 5); }},
        {"PopupRateGame/Panel/btnLater", rate, [](T& t) { EXPECT_EQ(t.events.Count("open_url", "market://"), 0); EXPECT_FALSE(t.Shown("PopupRateGame")); }},
        {"PopupRateGame/Panel/btnConfirm",
         [rate](T& t) {
             rate(t);
             // Confirming without a star leaves the popup open, so a star is chosen first; five is
             // the choice that opens the store page.
             ASSERT_TRUE(t.Click("PopupRateGame/Panel/btnStar5"));
         },
         [](T& t) { EXPECT_EQ(t.events.Count("open_url", "market://"), 1); EXPECT_FALSE(t.Shown("PopupRateGame")); }},
    };

    // Every button in the scene has its row.
    std::set<std::string> listed;
    // Reduces a path to button@screen: "UISetting/Panel/btnMusic" becomes "btnMusic@UISetting".
    // The middle of the path is dropped, so one row for btnUse in the shop stands for that button
    // in every cell.
    for (const ButtonCase& c : cases) listed.insert(c.path.substr(c.path.rfind('/') + 1) + "@" + c.path.substr(0, c.path.find('/')));
    // The flag takes in inactive objects too; the popups are closed at this point, and their
    // buttons would be missed without it.
    for (engine::Button* button : game->engine().FindObjectsOfType<engine::Button>(true)) {
        // Climbs until the parent is the Canvas, which leaves the screen's own root object to form
        // the second half of the key.
        engine::Transform* t = &button->transform();
        while (t->parent() && t->parent()->gameObject().name() != "Canvas") t = t->parent();
        const std::string key = button->gameObject().name() + "@" + t->gameObject().name();
        if (key == "BtnClose@AdOverlay") continue;  // the house ad's own close, drawn by the ad network
        EXPECT_TRUE(listed.count(key)) << "no row for the button " << key;
    }

    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Also drops the game that served for the scan above. Gold, unlocks and recorded events
        // start from nothing in each row, so a row can check exact amounts and counts.
        TearDown();
        SetUp();
        c.reach(*this);
        ASSERT_TRUE(Click(c.path)) << "not on screen or not tappable";
        c.check(*this);
    }
}

// One tap on the gift sets off the whole run of tries. The waiting screen stays up until they are
// over and gives way to a single message.
TEST_F(ScreensTest, TheRetryingVideoRequestWithNoFillTriesForTwoSecondsThenSaysNoVideoOnce) {
    // The fill setting is read when the network is made, so the game is started over around the
    // change.
    TearDown();
    ads.fill = false;
    SetUp();
    ASSERT_TRUE(Click("UiMainLobby/btnGift"));
    EXPECT_TRUE(WaitingCanvas::Instance()->isShow);
    // Three seconds at 60 frames a second, well past the last try.
    game->Step(180);
    // A try at once, then every half second of frame time while under two seconds: at 60
    // frames a second, rounding decides whether the fifth falls inside.
    const int tries = events.Count("video", "placement=video_reward_gift_box;result=NoVideoNoInterstitialReward");
    // Tries at 0, 0.5, 1.0 and 1.5 seconds make four. The one due at 2.0 seconds is the fifth,
    // right on the limit.
    EXPECT_GE(tries, 4);
    EXPECT_LE(tries, 5);
    // The message comes after the last try and not after each one.
    EXPECT_EQ(events.Count("screen", "text=No Video!"), 1);
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
    EXPECT_TRUE(PopupDialogCanvas::Instance()->isShow);
    EXPECT_TRUE(Shown("UiMainLobby/btnGift"));  // the gift stays to be had
}

TEST_F(ScreensTest, OfflineTheRequestSaysNoInternetAtOnceAndTriesNoMore) {
    TearDown();
    ads.online = false;
    SetUp();
    ASSERT_TRUE(Click("UiMainLobby/btnGift"));
    // The same three seconds as with no fill, long enough for further tries to show up in the
    // counts below.
    game->Step(180);
    EXPECT_EQ(events.Count("video", "video_reward_gift_box"), 1);
    EXPECT_EQ(events.Count("screen", "text=No Internet!"), 1);
    EXPECT_EQ(events.Count("screen", "text=No Video!"), 0);
}

TEST_F(ScreensTest, AWatchedGiftVideoGivesAnItemAndClosesTheBoxForTenMinutes) {
    // Whole seconds, as stored times are.
    WallClock::TimePoint now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The variable is captured by reference, so changing it moves the game's wall clock at once.
    // Stepping frames does not move it.
    WallClock::SetSource([&now] { return now; });
    // Fill arrives half a second after start-up.
    game->Step(60);
    ASSERT_TRUE(Click("UiMainLobby/btnGift"));
    game->Step(6 * 60);  // the house ad shows for five seconds
    EXPECT_EQ(events.Count("video", "placement=video_reward_gift_box;result=rewarded"), 1);
    // The first gift is an item the player did not own, announced by the reward popup.
    EXPECT_TRUE(Shown("PopupRewardEndGame/Panel/btnClaim"));
    // The countdown begins when the video pays out, before the popup is claimed.
    EXPECT_FALSE(Shown("UiMainLobby/btnGift"));
    ASSERT_TRUE(Click("PopupRewardEndGame/Panel/btnClaim"));
    EXPECT_EQ(Caption("UiMainLobby/UiRemainTimeToPlay"), "10:00");
    now += std::chrono::seconds(599);
    game->Step();
    // 599 of the 600 seconds are gone, so one is left.
    EXPECT_EQ(Caption("UiMainLobby/UiRemainTimeToPlay"), "00:01");
    // Back to the moment of the gift, so the reopening below measures the same ten minutes from
    // the start.
    now -= std::chrono::seconds(599);

    UiMainLobby& lobby = *Ui().UiMainLobby;
    // Hides and shows the lobby, so the answer comes from a fresh opening and not from the ticking
    // of one that is already up.
    const auto reopen = [&] {
        lobby.Show(false, true);
        lobby.Show(true, true);
        return Shown("UiMainLobby/btnGift");
    };
    now += std::chrono::seconds(599);
    EXPECT_FALSE(reopen());
    // The 600th second itself counts as passed, so the gift is back at exactly ten minutes.
    now += std::chrono::seconds(1);
    EXPECT_TRUE(reopen());
    // Showing it restarted the ten minutes; a clock set back a day does not lock the box
    // for a day, only for ten minutes from then.
    now -= std::chrono::hours(24);
    EXPECT_FALSE(reopen());
    now += std::chrono::seconds(600);
    EXPECT_TRUE(reopen());
}

// Back is pressed four times: it closes the message, then the settings opened over the shop, then
// the shop. The fourth press finds only the lobby and leaves it alone.
TEST_F(ScreensTest, BackClosesTheFrontMostPopupFirstAndNeverTheLobby) {
    ASSERT_TRUE(Click("UiMainLobby/btnSkin"));
    PopupDialogCanvas::Instance()->Show("No Video!");
    Back();
    EXPECT_FALSE(PopupDialogCanvas::Instance()->isShow);
    EXPECT_TRUE(Shown("ShopCharacter"));
    EXPECT_FALSE(Click("UiMainLobby/btnSetting")) << "the lobby is below the shop";
    Ui().OpenSetting();
    // Settings stop game time while they are open, so the way they are closed has to set it going
    // again.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    Back();
    EXPECT_FALSE(Shown("UISetting"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);  // back closes settings as its button does
    EXPECT_TRUE(Shown("ShopCharacter"));
    Back();
    EXPECT_FALSE(Shown("ShopCharacter"));
    Back();
    EXPECT_TRUE(Shown("UiMainLobby/BtnPlay"));
}

TEST_F(ScreensTest, CollectPaysExactlyOneHundredAndTheTrackMovesOncePerWin) {
    Data().SetProcessReceiveRewardEndGame(0);
    Ui().OpenUiWin(600);
    EXPECT_EQ(Data().GetProcessReceiveRewardEndGame(), 1);
    // The payout does not follow the number the screen was opened with: it is 100 for 600 here and
    // for 400 in the button table.
    EXPECT_EQ(Caption("UiWin/Panel/btnCollectGold"), "COLLECT 100");
    ASSERT_TRUE(Click("UiWin/Panel/btnCollectGold"));
    EXPECT_FALSE(Click("UiWin/Panel/btnCollectGold"));  // once
    // Taps without stepping a frame, so the bonus is shown to be shut off right after the
    // collecting and not only once the screen has gone.
    EXPECT_FALSE(Widgets().Click("UiWin/Panel/btnX3Coin")) << "the bonus video after collecting";
    game->Step(40);
    EXPECT_EQ(Data().GetGold(), 100);
    // The track moved when the win screen opened. Collecting does not move it again.
    EXPECT_EQ(Data().GetProcessReceiveRewardEndGame(), 1);
    EXPECT_FALSE(Shown("UiWin"));
    // A single payment, so the refused second tap paid nothing.
    EXPECT_EQ(events.Count("gold", "balance=100"), 1);
}

TEST_F(ScreensTest, TheWinThatCompletesARewardOffersItASecondLaterEvenWhenCollectedAtOnce) {
    const int goal = Data().DataRewardEndGame->Datas.front().NumberWin;
    Data().SetProcessReceiveRewardEndGame(goal - 1);
    Ui().OpenUiWin(200);
    // The win reaches the goal and the count starts again from zero: with a goal of 2, it was 1,
    // became 2 and is stored as 0.
    EXPECT_EQ(Data().GetProcessReceiveRewardEndGame(), 0);
    ASSERT_TRUE(Click("UiWin/Panel/btnCollectGold"));
    // With the frame of the tap that makes 33, just over half a second: the ad is up and the
    // reward is not due yet.
    game->Step(32);
    EXPECT_FALSE(Shown("PopupRewardEndGame"));
    // Half a second after collecting the win's interstitial comes up and holds the game while
    // it shows: the second is game time, and passes after it.
    EXPECT_TRUE(engine::Time::held);
    // Waits out the ad, for ten seconds at most, and stops at the first frame that is no longer
    // held.
    for (int i = 0; i < 600 && engine::Time::held; ++i) game->Step();
    EXPECT_FALSE(Shown("PopupRewardEndGame"));
    // About 30 of the second's 60 frames had passed when the ad came up. Forty more cover the
    // rest.
    game->Step(40);
    EXPECT_TRUE(Shown("PopupRewardEndGame/Panel/btnVideo"));
}

TEST_F(ScreensTest, TheTopBarCountsUpToTheStoredGoldAndShowsAtMostThreeKeys) {
    UiTop& top = *Ui().UiTop;
    Game().Profile()->AddGold(50, "test");
    game->Step(3);
    // The second payment comes three frames into the count for the first, so the count has to
    // carry on to the new total of 100 and not stop at 50.
    Game().Profile()->AddGold(50, "test");
    game->Step(30);
    EXPECT_EQ(top.txtGold->text, "100");
    // The running figure ends exactly on the stored amount, with nothing left over to count.
    EXPECT_EQ(top.tmpCoin, 100);
    const auto fullKeys = [&] {
        int n = 0;
        for (const auto& key : top.listImgKeys) n += KeyIcons::IsFull(*key) ? 1 : 0;
        return n;
    };
    Data().SetKey(5);
    top.UpdateLayoutKey(false);
    // Five keys are stored but the bar has three icons; the surplus must not run past the end of
    // the list.
    EXPECT_EQ(fullKeys(), 3);
    Data().SetKey(0);
    top.UpdateLayoutKey(false);
    EXPECT_EQ(fullKeys(), 0);
    Game().Profile()->AddKey(1, "test");
    game->Step(70);  // the panel has dropped into view
    EXPECT_EQ(top.objKey->anchoredPosition.y, UiTop::kKeyPanelShownY);
    game->Step(130);
    // Two hundred frames after the key was won, the panel has shown itself and gone back up
    // without being told to.
    EXPECT_EQ(top.objKey->anchoredPosition.y, UiTop::kKeyPanelHiddenY);
}

// The house ads in the window: the banner strip from the start, and a full-screen ad with its
// countdown that the player can close.
TEST_F(ScreensTest, AnInterstitialCoversTheWindowWithACountdownAndACloseButton) {
    game->Step(60);  // the first interstitial has loaded
    EXPECT_TRUE(Shown("BannerAd"));
    ASSERT_TRUE(Click("UiMainLobby/BtnPlay"));
    Game().ShowInterAds("Show Ads in game");
    game->Step();
    ASSERT_TRUE(Shown("AdOverlay"));
    EXPECT_EQ(events.Count("interstitial", "placement=Show Ads in game"), 1);
    // The seconds left are rounded up: 5 just after the start, and 4 some 61 frames in, when about
    // 3.98 are left.
    EXPECT_EQ(Caption("AdOverlay/txtCountdown"), "5");
    game->Step(60);
    EXPECT_EQ(Caption("AdOverlay/txtCountdown"), "4");
    // Closed with four seconds still on the countdown, so the player does not have to wait it out.
    ASSERT_TRUE(Click("AdOverlay/BtnClose"));
    game->Step();
    EXPECT_FALSE(Shown("AdOverlay"));
}

// The wheel, the chest room and the rating popup, on a clock the test moves.
class MetaGameTest : public ScreensTest {
public:
    // The clock is set before the base starts the game, so the times the game stores at start-up
    // already come from the test's clock.
    void SetUp() override {
        // Whole seconds, as stored times are; noon, so a few hours never cross a day.
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&t, &local);
        local.tm_hour = 12;
        local.tm_min = 0;
        local.tm_sec = 0;
        // Lets mktime work out whether daylight saving applies at noon. Keeping the flag of the
        // current hour could put noon an hour out on the day the clocks change.
        local.tm_isdst = -1;
        now = std::chrono::system_clock::from_time_t(std::mktime(&local));
        WallClock::SetSource([this] { return now; });
        ScreensTest::SetUp();
        game->Step(60);  // the house network's fill arrives
    }
    engine::Button& Button(std::string_view path) {
        engine::GameObject* o = Widgets().FindWidget(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<engine::Button>();
    }
    // The daily refill and the spin milestones are looked at on opening, so tests move the clock
    // or set a count first and call this afterwards.
    void ReopenWheel() {
        Ui().LuckeyWheel->Show(false, true);
        Ui().OpenLuckyWheel();
        game->Step();
    }
    // The remote values and the success flag are static. Left in place, they would let the rating
    // popup show in later tests.
    void TearDown() override {
        platform::RemoteConfigService::Install(nullptr);
        TamberRemoteConfig::InitSuccess = false;
        ScreensTest::TearDown();
    }
    // Turning takes three seconds.
    void Spin(std::string_view button) {
        ASSERT_TRUE(Click(button));
        // 200 frames are 3.3 seconds, enough for the turn itself but not for an ad before it.
        game->Step(200);
    }
    // The clock source reads this member on each call, so assigning it moves the game's time at
    // once. SetUp puts it back to noon.
    WallClock::TimePoint now;
};

constexpr std::string_view kFreeSpin = "LuckyWheel/Panel/btnFreeSpin";
constexpr std::string_view kVideoSpin = "LuckyWheel/Panel/btnVideoSpin";
constexpr std::string_view kClock = "LuckyWheel/Panel/objClockFreeSpin/txtClockFreeSpin";

TEST_F(MetaGameTest, TheFreeSpinComesBackAfterExactlySevenHoursAndNotASecondBefore) {
    ASSERT_TRUE(Click("UiMainLobby/btnLuckySpin"));
    EXPECT_TRUE(Button(kFreeSpin).IsInteractable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/objClockFreeSpin"));
    Spin(kFreeSpin);
    EXPECT_EQ(events.Count("spin"), 1);
    EXPECT_EQ(Data().GetNumberWatchVideoSpin(), 1);
    // The first spin plans the reminder. The second spin below finds one there already and moves
    // it.
    EXPECT_EQ(events.Count("notification", "channel=channel_lucky;state=planned"), 1);
    EXPECT_FALSE(Button(kFreeSpin).IsInteractable());
    // The wall clock stood still while the frames ran, so the full seven hours are still to go.
    EXPECT_EQ(Caption(kClock), "07H 00M");

    // While the wheel stays open.
    now += std::chrono::seconds(LuckyWheel::kFreeSpinWaitSeconds - 1);
    // Enough frames for the open wheel's own tick to read the moved clock without the wheel being
    // opened again.
    game->Step(65);
    EXPECT_FALSE(Button(kFreeSpin).IsInteractable());
    // One second is left, yet zero is shown, because the part of a minute is cut off. The button,
    // not the caption, tells whether the spin is ready.
    EXPECT_EQ(Caption(kClock), "00H 00M");
    now += std::chrono::seconds(1);
    game->Step(65);
    EXPECT_TRUE(Button(kFreeSpin).IsInteractable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/objClockFreeSpin"));

    // Opened again later.
    if (Shown("PopupRewardEndGame")) Ui().PopupRewardEndGame->Show(false, true);
    Spin(kFreeSpin);
    EXPECT_EQ(events.Count("notification", "channel=channel_lucky;state=moved"), 1);
    // 6 hours 59 minutes after the second spin. The 59 seconds and the last second added below
    // bring it to exactly seven hours.
    now += std::chrono::minutes(6 * 60 + 59);
    ReopenWheel();
    EXPECT_FALSE(Button(kFreeSpin).IsInteractable());
    EXPECT_EQ(Caption(kClock), "00H 01M");
    now += std::chrono::seconds(59);
    ReopenWheel();
    EXPECT_FALSE(Button(kFreeSpin).IsInteractable());
    now += std::chrono::seconds(1);
    ReopenWheel();
    EXPECT_TRUE(Button(kFreeSpin).IsInteractable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/objClockFreeSpin"));

    // Both free spins counted towards the milestones, even though neither came from a video.
    EXPECT_EQ(Data().GetNumberWatchVideoSpin(), 2);
}

// The stored spin time never moves with the clock: the wait is seven hours less the time since
// the spin as the clock now reads, so a clock set back waits the longer.
TEST_F(MetaGameTest, AClockSetBackAndForthNeverBringsTheFreeSpinBackEarly) {
    ASSERT_TRUE(Click("UiMainLobby/btnLuckySpin"));
    const WallClock::TimePoint spun = now;  // 12:00
    Spin(kFreeSpin);
    // Kept to show that no reading of the clock below rewrites the stored time.
    const std::string stored = Data().GetTimeLoginSpinFreeWheel();
    // The wait shown is 7 hours less the clock's distance from the spin. At 05:00 that is 7 - (-7)
    // = 14 hours. One second after the spin 6:59:59 is left, shown as 06H 59M. At 11:00:01 it is
    // 7:59:59, shown as 07H 59M. Hours are not folded into days, so a full day back reads 31H.
    struct Case {
        WallClock::TimePoint clock;
        bool reopen;  // opened again, or seen by the open wheel's tick
        std::string caption;
    } cases[] = {
        {spun - std::chrono::hours(7), true, "14H 00M"},                         // 05:00
        {spun + std::chrono::seconds(1), true, "06H 59M"},                       // 12:00:01
        {spun - std::chrono::hours(1) + std::chrono::seconds(1), false, "07H 59M"},  // 11:00:01
        {spun + std::chrono::hours(6) + std::chrono::minutes(59), false, "00H 01M"},
        {spun - std::chrono::hours(24), true, "31H 00M"},
    };
    for (const Case& c : cases) {
        // Set outright from the time of the spin and not added to, so the cases can jump back and
        // forth without depending on each other.
        now = c.clock;
        if (c.reopen) ReopenWheel();
        else game->Step(65);
        SCOPED_TRACE(c.caption);
        EXPECT_FALSE(Button(kFreeSpin).IsInteractable());
        EXPECT_TRUE(Shown("LuckyWheel/Panel/objClockFreeSpin"));
        EXPECT_EQ(Caption(kClock), c.caption);
        EXPECT_EQ(Data().GetTimeLoginSpinFreeWheel(), stored);
    }
    // Seven hours after the stored time the spin is back, however the clock was moved in between.
    now = spun + std::chrono::seconds(LuckyWheel::kFreeSpinWaitSeconds);
    ReopenWheel();
    EXPECT_TRUE(Button(kFreeSpin).IsInteractable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/objClockFreeSpin"));
}

// Covers gold, an item the player lacks, and an owned skin and hat, which pay coins instead. For
// each, the piece's look, the amount paid and the popup have to agree.
TEST_F(MetaGameTest, EachPrizePaysAsItsPieceShowsIt) {
    struct Case {
        int slot;
        bool owned;  // the piece's item is the player's already
        int gold;    // paid
        std::string caption;
    };
    // A copy: each case starts a fresh game with its own catalogues.
    const std::vector<DataRewardLuckyWheel> prizes = Data().DataLuckyWheel->ListDataRewrds;
    // The cases below count on slot 1 being a skin and slot 5 a hat. A catalogue in another order
    // stops here, before it can give misleading failures.
    ASSERT_EQ(prizes[1].Type, TypeGift::SKIN);
    ASSERT_EQ(prizes[5].Type, TypeGift::HAT);
    const std::vector<Case> cases = {
        {0, false, prizes[0].Amount, "GOLD"},
        {1, false, 0, UiSprites::ItemName(TypeEquipment::SKIN, prizes[1].IdType)},
        {1, true, prizes[1].NumberCoinReplace, "GOLD"},
        {5, true, prizes[5].NumberCoinReplace, "GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        TearDown();
        SetUp();
        const DataRewardLuckyWheel& p = prizes[static_cast<std::size_t>(c.slot)];
        // Whatever is not a hat is treated as a skin. For the gold slot the kind has no meaning,
        // and the unlock check below lets gold pass.
        const TypeEquipment kind = p.Type == TypeGift::HAT ? TypeEquipment::HAT : TypeEquipment::SKIN;
        // Unlocked before the wheel is opened, since the pieces are drawn from what the player
        // owns by then.
        if (c.owned) Data().SetUnlockSkin(kind, p.IdType);
        ASSERT_TRUE(Click("UiMainLobby/btnLuckySpin"));
        const std::string piece = "LuckyWheel/Panel/Wheel/Piece" + std::to_string(c.slot) + "/iconReward";
        auto& wheel = *static_cast<LuckyWheel*>(Ui().LuckeyWheel.Get());
        // The piece shows the prize's picture; its name is kept for the reward popup.
        EXPECT_EQ(wheel.listItemRewards[static_cast<std::size_t>(c.slot)]->txtItem->text, c.caption);
        // The number stands only on pieces that pay gold, whether the prize is gold itself or
        // takes the place of an owned item.
        EXPECT_EQ(Shown(piece + "/txtNumberCoin"), c.gold > 0);
        // An owned hat shows the wheel's own coin (as gold pieces do), an owned skin the plain one.
        const auto coin = [&](int slot) { return wheel.listItemRewards[static_cast<std::size_t>(slot)]->iconReward->sprite; };
        if (c.owned) {
            // One line for both kinds: an owned hat has to match the picture in slot 0, an owned
            // skin has to differ from it.
            EXPECT_EQ(coin(c.slot) == coin(0), p.Type == TypeGift::HAT);
        }
        // Sets the slot and ends the turn by hand, so the prize under test is the one that is
        // paid.
        wheel.slotWheel = c.slot;
        wheel.OnCompleteRotate();
        EXPECT_EQ(Data().GetGold(), c.gold);
        EXPECT_TRUE(Data().GetUnlockSkin(kind, p.IdType) || p.Type == TypeGift::GOLD);
        EXPECT_EQ(Shown("PopupRewardEndGame"), c.gold == 0) << "an item given is announced";
    }
}

TEST_F(MetaGameTest, VideoSpinsRefillOnANewDayOnly) {
    ASSERT_TRUE(Click("UiMainLobby/btnLuckySpin"));
    const int daily = Data().DataLuckyWheel->NumberSpinDaily;
    EXPECT_EQ(Caption("LuckyWheel/Panel/btnVideoSpin/txtNumberDaily"), std::to_string(daily));
    // The 200 frames in here run while the ad is still up. With the 360 below they make 560, or
    // 9.3 seconds: five for the ad, three for the turn and some to spare.
    Spin(kVideoSpin);
    game->Step(6 * 60);  // the house ad shows for five seconds, then the wheel turns
    EXPECT_EQ(events.Count("video", "placement=video_reward_lucky_wheel;result=rewarded"), 1);
    EXPECT_EQ(events.Count("spin"), 1);
    // A video spin takes one from the day's allowance and adds one to the count towards the
    // milestones.
    EXPECT_EQ(Data().GetNumberWatchDailyVideo(), daily - 1);
    EXPECT_EQ(Data().GetNumberWatchVideoSpin(), 1);

    // Emptied directly, in place of watching every video of the day.
    Data().SetNumberWatchDailyVideo(0);
    ReopenWheel();
    EXPECT_FALSE(Button(kVideoSpin).IsInteractable());
    now += std::chrono::hours(11);  // 23:00, the same day
    ReopenWheel();
    EXPECT_FALSE(Button(kVideoSpin).IsInteractable());
    now += std::chrono::hours(2);  // 01:00, the next day
    ReopenWheel();
    EXPECT_TRUE(Button(kVideoSpin).IsInteractable());
    // Filled up to the whole allowance, and not merely raised by one.
    EXPECT_EQ(Data().GetNumberWatchDailyVideo(), daily);

    // The refill stamp (01:00) never moves with the clock: set back a day and forward again,
    // the clock finds the same calendar day and no second refill; the next day refills.
    Data().SetNumberWatchDailyVideo(0);
    const std::string stamp = Data().GetTimeLoginSpinVideo();
    // Each figure moves the clock on from where the last one left it: 01:00 less 25 hours is 00:00
    // the day before, and 23 hours on it is 23:00 of that same day.
    for (const int hours : {-25, 23, 2, 22}) {  // 00:00 the day before, 23:00, 01:00, 23:00
        now += std::chrono::hours(hours);
        ReopenWheel();
        EXPECT_EQ(Data().GetNumberWatchDailyVideo(), 0) << hours;
        EXPECT_FALSE(Button(kVideoSpin).IsInteractable());
        EXPECT_EQ(Data().GetTimeLoginSpinVideo(), stamp);
    }
    // Only 23 hours after the refill at 01:00, but another calendar day: the date decides, not a
    // full 24 hours.
    now += std::chrono::hours(1);  // 00:00 the day after the refill
    ReopenWheel();
    EXPECT_EQ(Data().GetNumberWatchDailyVideo(), daily);
}

TEST_F(MetaGameTest, AMilestoneIsGrantedOnceTheSpinsReachItAndTheTrackStopsAtTwenty) {
    const RewardEndGame first = Data().DataLuckyWheel->ListDataReceiveFrees.front();
    // One short of the first milestone, so the first opening must give nothing.
    Data().SetNumberWatchVideoSpin(first.NumberWin - 1);
    ASSERT_TRUE(Click("UiMainLobby/btnLuckySpin"));
    EXPECT_FALSE(Data().GetUnlockSkin(first.Type, first.Id));
    Data().SetNumberWatchVideoSpin(first.NumberWin);
    ReopenWheel();
    EXPECT_TRUE(Data().GetUnlockSkin(first.Type, first.Id));
    EXPECT_TRUE(Shown("PopupRewardEndGame/Panel/btnClaim"));
    ASSERT_TRUE(Click("PopupRewardEndGame/Panel/btnClaim"));
    // The count still stands at the milestone, so this opening would grant it again if the grant
    // were not remembered.
    ReopenWheel();
    EXPECT_FALSE(Shown("PopupRewardEndGame")) << "granted once";
    LuckyWheel& wheel = *static_cast<LuckyWheel*>(Ui().LuckeyWheel.Get());
    // The marker's place is the share of twenty spins: with a count of 5 it would stand a quarter
    // of the way along the bar.
    EXPECT_FLOAT_EQ(wheel.rectPointNumberWatchVideoSpin->anchoredPosition.x,
                    wheel.WidthBar * static_cast<float>(first.NumberWin) / 20.0f);
    // Without a limit 27 spins would put the marker at 1.35 times the bar's width. It stops at the
    // end, and the fill stops at 1.
    Data().SetNumberWatchVideoSpin(27);
    ReopenWheel();
    EXPECT_FLOAT_EQ(wheel.rectPointNumberWatchVideoSpin->anchoredPosition.x, wheel.WidthBar);
    EXPECT_FLOAT_EQ(wheel.imgBarProcessWatchVideo->fillAmount, 1.0f);
}

TEST_F(MetaGameTest, ThreeKeysOpenTheChestRoomAndEachChestOpensOnce) {
    const auto chest = [](int n) { return "PopupChestKey/Panel/Chest" + std::to_string(n) + "/btnChest"; };
    Data().SetKey(2);
    // Loading the level leads back to the lobby's start, which is where the keys are counted and
    // the room is opened.
    Game().LoadLevel();
    game->Step(10);
    EXPECT_FALSE(Shown("PopupChestKey")) << "two keys";
    Data().SetKey(3);
    Game().LoadLevel();
    game->Step(10);
    ASSERT_TRUE(Shown("PopupChestKey"));
    EXPECT_FALSE(Shown("PopupChestKey/Panel/btnVideo"));

    int gold = Data().GetGold();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Click(chest(n)));
        // Each chest is measured by the change in gold since the one before, as the amount varies
        // from chest to chest.
        const int paid = Data().GetGold() - gold;
        EXPECT_GE(paid, 100);
        EXPECT_LE(paid, 249);
        gold = Data().GetGold();
        EXPECT_FALSE(Click(chest(n))) << "opened once";
    }
    EXPECT_EQ(Data().GetKey(), 0);
    EXPECT_EQ(Data().GetCurrentIndexRewardEndGame(), 0) << "no track reward without a video";
    // The tap is accepted, since the chest is still closed, but without a key it brings up a
    // message and pays nothing. The chest can still be opened further down.
    ASSERT_TRUE(Click(chest(4)));
    EXPECT_EQ(events.Count("screen", "text=Not Enough Key"), 1);
    EXPECT_EQ(Data().GetGold(), gold);
    // The message would otherwise stay in front of the room and take the taps that follow.
    PopupDialogCanvas::Instance()->Hide();

    // A video: three keys, and the next chest holds the track's reward.
    const RewardEndGame prize = Data().DataRewardEndGame->Datas.front();
    ASSERT_TRUE(Click("PopupChestKey/Panel/btnVideo"));
    game->Step(6 * 60);
    EXPECT_EQ(Data().GetKey(), 3);
    EXPECT_FALSE(Shown("PopupChestKey/Panel/btnVideo"));
    ASSERT_TRUE(Click(chest(4)));
    EXPECT_TRUE(Data().GetUnlockSkin(prize.Type, prize.Id));
    EXPECT_EQ(Data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(events.Count("chest", std::string("reward=") + std::string(ToString(prize.Type))), 1);
    ASSERT_TRUE(Click(chest(5)));
    EXPECT_EQ(Data().GetCurrentIndexRewardEndGame(), 1) << "the reward once per opening";
    // The three chests before the video and the fifth one. The fourth held the prize.
    EXPECT_EQ(events.Count("chest", "reward=gold"), 4);

    // Closing takes the keys left; the lobby is back.
    ASSERT_TRUE(Click("PopupChestKey/Panel/btnClose"));
    // One of the three keys from the video was still unspent.
    EXPECT_EQ(Data().GetKey(), 0);
    EXPECT_FALSE(Shown("PopupChestKey"));
    EXPECT_TRUE(Shown("UiMainLobby/BtnPlay"));
}

TEST_F(MetaGameTest, AfterTheSecondVideoDoneReplacesTheVideoButton) {
    Data().SetKey(3);
    Game().LoadLevel();
    game->Step(10);
    ASSERT_TRUE(Shown("PopupChestKey"));
    // Runs on through all the rounds, as an opened chest cannot be opened again: three rounds of
    // three keys use chests 1 to 9.
    int chest = 1;
    // Spends every key in hand. If a tap is refused the assertion leaves the lambda, so the loop
    // cannot go on forever.
    const auto openAll = [&] {
        while (Data().GetKey() > 0) ASSERT_TRUE(Click("PopupChestKey/Panel/Chest" + std::to_string(chest++) + "/btnChest"));
    };
    for (int video = 1; video <= 2; ++video) {
        openAll();
        EXPECT_TRUE(Shown("PopupChestKey/Panel/btnVideo"));
        ASSERT_TRUE(Click("PopupChestKey/Panel/btnVideo"));
        game->Step(6 * 60);
    }
    // The third round, on the keys from the second video. Once they are spent no further video is
    // offered.
    openAll();
    EXPECT_TRUE(Shown("PopupChestKey/Panel/btnDone"));
    EXPECT_FALSE(Shown("PopupChestKey/Panel/btnVideo"));
    ASSERT_TRUE(Click("PopupChestKey/Panel/btnDone"));
    EXPECT_FALSE(Shown("PopupChestKey"));
}

// The remote value that lets the rating popup show from the first level.
class ShowRateFromLevelOne final : public platform::RemoteConfigService {
public:
    std::optional<std::string> GetValue(std::string_view key) const override {
        // This key alone gets an answer. For the others the caller is told there is no remote
        // value.
        if (key == "config_show_rate_game") return "1";
        return std::nullopt;
    }
};

TEST_F(MetaGameTest, TheStandaloneRewardPanelMovesTheTrackAndOnlyMarksTheRating) {
    engine::GameObject& object = Ui().gameObject().scene().CreateObject("PopupShowRewards", &Ui().transform());
    // Kept inactive while the component is added and given its text, so the panel does not come up
    // half built.
    object.SetActive(false);
    PopupShowRewards& panel = object.AddComponent<PopupShowRewards>();
    panel.txtProcessReward = &object.scene().CreateObject("txtProcessReward", &object.transform()).AddComponent<engine::Text>();
    platform::RemoteConfigService::Install(std::make_unique<ShowRateFromLevelOne>());
    TamberRemoteConfig::InitSuccess = true;
    const RewardEndGame first = Data().DataRewardEndGame->Datas.front();
    // The percentages below rest on a goal of two wins: the first showing makes 1 of 2, or 50%,
    // and the second 2 of 2.
    ASSERT_EQ(first.NumberWin, 2);
    panel.Show(true, true);
    game->Step(70);
    EXPECT_EQ(Data().GetProcessReceiveRewardEndGame(), 1);
    EXPECT_EQ(panel.txtProcessReward->text, "50%");
    EXPECT_EQ(engine::Prefs::GetInt("showRate", 0), 1);
    EXPECT_FALSE(PopupRateGame::Instance()->gameObject().activeSelf()) << "marked, not opened";
    panel.Show(false, true);
    // Each showing counts as a win. The second completes the reward, so the text reads 100% while
    // the stored count has already gone back to zero.
    panel.Show(true, true);
    game->Step(70);
    EXPECT_EQ(Data().GetProcessReceiveRewardEndGame(), 0);
    EXPECT_EQ(panel.txtProcessReward->text, "100%");
    EXPECT_TRUE(Shown("PopupRewardEndGame/Panel/btnVideo"));
}

TEST_F(MetaGameTest, TheRatePopupIsOfferedOnceAndOnlyFiveStarsLeadToTheStore) {
    // Asks for the popup's own active flag, so the answer does not depend on what else is in
    // front.
    const auto rateShown = [] { return PopupRateGame::Instance()->gameObject().activeSelf(); };
    // With the default (display level 1000) it is not offered.
    Ui().OpenUiWin(200);
    game->Step(40);
    EXPECT_FALSE(rateShown());
    EXPECT_EQ(engine::Prefs::GetInt("showRate", 0), 0);
    Ui().UiWin->Show(false, true);

    platform::RemoteConfigService::Install(std::make_unique<ShowRateFromLevelOne>());
    TamberRemoteConfig::InitSuccess = true;
    // The win above left the track at 1. Another would complete the two-win reward, and its popup
    // would come up as well.
    Data().SetProcessReceiveRewardEndGame(0);
    Ui().OpenUiWin(200);
    // The mark is set when the win screen opens, some frames before the popup can be seen, so
    // leaving in between still uses up the one offer.
    EXPECT_EQ(engine::Prefs::GetInt("showRate", 0), 1) << "stored when offered";
    game->Step(40);
    ASSERT_TRUE(rateShown());
    // The tap itself is accepted. It is the popup that stays, because no star has been chosen.
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnConfirm"));
    EXPECT_TRUE(rateShown()) << "no stars chosen";
    Back();
    EXPECT_TRUE(rateShown()) << "back is the confirm";
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnStar3"));
    // A later choice replaces the earlier one, and choosing star five fills the four before it
    // too.
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnStar5"));
    int full = 0;
    for (const auto& star : PopupRateGame::Instance()->listImgStar)
        full += UiSprites::NameOf(*star) == PopupRateGame::Instance()->listSprStar[1] ? 1 : 0;
    EXPECT_EQ(full, 5);
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnConfirm"));
    EXPECT_FALSE(rateShown());
    EXPECT_EQ(events.Count("open_url", "market://"), 1);

    // Once per installation.
    Ui().UiWin->Show(false, true);
    // Again keeps the end-game reward from coming up, so the once-only mark is the thing being
    // tested.
    Data().SetProcessReceiveRewardEndGame(0);
    Ui().OpenUiWin(200);
    game->Step(40);
    EXPECT_FALSE(rateShown());
    // Four stars close it without the store.
    Ui().OpenRateGame();
    game->Step();
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnStar4"));
    ASSERT_TRUE(Click("PopupRateGame/Panel/btnConfirm"));
    EXPECT_FALSE(rateShown());
    // Still the one opening from the five-star answer.
    EXPECT_EQ(events.Count("open_url", "market://"), 1);
}

// An item is called the same on every screen that shows it: the shop's cell, the reward popup,
// the chest room's prize and the reward track, all with the catalogue's own name.
TEST_F(MetaGameTest, AnItemHasOneNameOnEveryScreen) {
    const int skin = 2;
    const std::string name = UiSprites::Textures()->ListNameSkins[skin];
    Ui().OpenShopCharacter();
    game->Step(2);
    std::string inShop;
    // The flag takes in cells on pages and tabs that are not showing, so the item is found
    // wherever it is listed.
    for (ItemSkin* cell : game->engine().FindObjectsOfType<ItemSkin>(true))
        if (cell->dataShop.idSkin == skin) inShop = cell->txtName->text;
    EXPECT_EQ(inShop, name);
    Ui().ShopCharater->Show(false, true);
    RewardEndGame reward;
    reward.Type = TypeEquipment::SKIN;
    reward.Id = skin;
    Ui().OpenPopupReward(reward, TypeDialogReward::END_GAME);
    game->Step(2);
    EXPECT_EQ(Ui().PopupRewardEndGame->txtItem->text, name);
    Ui().PopupRewardEndGame->Show(false, true);
    Data().SetKey(3);
    // The reward handed in is the room's prize, so its name has to be the one seen in the shop.
    Ui().OpenPopupChestKey(reward);
    game->Step(2);
    EXPECT_EQ(Ui().PopupChestKey->txtItem->text, name);
}

// A switch reads at a glance: OFF is a plain grey, never the green of ON.
TEST_F(MetaGameTest, ASwitchLooksOffWhenItIsOff) {
    Ui().OpenSetting();
    game->Step(2);
    const auto face = [this] {
        return Widgets().FindWidget("UISetting/Panel/btnHoldToPunch")->GetComponent<engine::Image>()->color;
    };
    // The test needs a switch that starts out off. A changed default stops it here.
    ASSERT_FALSE(Data().GetHoldToPunch());
    const engine::Color off = face();
    // The gap between the strongest and the weakest channel is small for a grey, however light or
    // dark it is.
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}), 0.1f) << "grey";
    ASSERT_TRUE(Click("UISetting/Panel/btnHoldToPunch"));
    const engine::Color on = face();
    // Green has to stand out from the stronger of the other two channels, which rules out white
    // and yellow as well.
    EXPECT_GT(on.g - std::max(on.r, on.b), 0.3f) << "green";
    ASSERT_TRUE(Click("UISetting/Panel/btnHoldToPunch"));
    // Switching back gives exactly the first colour, with no trace of the tint for ON.
    EXPECT_EQ(face(), off);
}

// A popup the player cannot leave is a trap: LATER closes it, with or without stars chosen,
// opens nothing and leaves the once-per-installation mark as it was.
TEST_F(MetaGameTest, TheRatePopupsLaterButtonLeavesItOpeningNothing) {
    const auto rateShown = [] { return PopupRateGame::Instance()->gameObject().activeSelf(); };
    // The empty string stands for leaving without choosing a star; the second round chooses five,
    // the choice that would open the store page if confirmed.
    for (const char* star : {"", "PopupRateGame/Panel/btnStar5"}) {
        SCOPED_TRACE(star);
        Ui().OpenRateGame();
        game->Step();
        ASSERT_TRUE(rateShown());
        if (*star) {
            ASSERT_TRUE(Click(star));
        }
        ASSERT_TRUE(Click("PopupRateGame/Panel/btnLater"));
        EXPECT_FALSE(rateShown());
        EXPECT_EQ(events.Count("open_url", "market://"), 0);
        // Neither opening the popup by request nor leaving it uses up the one offer after a win.
        EXPECT_EQ(engine::Prefs::GetInt("showRate", 0), 0);
    }
}

}  // namespace

namespace {

// The buttons of the screens below every popup (the lobby, the top bar, the race's widgets):
// each counts its clicks.
struct Below {
    engine::Button* button = nullptr;
    std::string name;
    // Raised by a listener on the button, so it counts clicks however they came about.
    int clicks = 0;
};

// A popup and how a player (or the game) brings it up over the lobby.
struct PopupCase {
    // Compared with the name of the front-most popup when the case first comes up.
    std::string name;  // the front-most popup's object
    // May be called several times in a case, since a tap on a popup's background can close it.
    std::function<void(ScreensTest&)> open;
};

}  // namespace

// Brings each popup up over the lobby in one and the same game, then tries the buttons beneath it
// by reference, by name and by pointer, and after that submit and the stick. None of it may raise
// a click below. Each case has to close its popup again, because the next starts from the same
// lobby.
TEST_F(ScreensTest, NothingBelowTheFrontMostPopupReactsToATapAClickSubmitOrTheStick) {
    using T = ScreensTest;
    // Taps without stepping a frame; the loop that waits for the popup does the stepping.
    const auto click = [](std::string path) { return [path](T& t) { t.Widgets().Click(path); }; };
    const std::vector<PopupCase> popups = {
        {"PopupChestKey", [](T& t) { t.Ui().OpenPopupChestKey(t.Data().DataRewardEndGame->Datas.front()); }},
        {"PopupRewardEndGame",
         [](T& t) {
             RewardEndGame r;
             r.Type = TypeEquipment::SKIN;
             r.Id = 5;
             t.Ui().OpenPopupReward(r, TypeDialogReward::END_GAME);
         }},
        {"LuckyWheel", click("UiMainLobby/btnLuckySpin")},
        {"ShopIap", click("UiMainLobby/btnShop")},
        {"ShopCharacter", click("UiMainLobby/btnSkin")},
        {"UISetting", click("UiMainLobby/btnSetting")},
        {"MoreGamePanel", click("UiMainLobby/btnMoreGame")},
        {"PopupRateGame", [](T& t) { t.Ui().OpenRateGame(); }},
        {"PopupDialogCanvas", [](T&) { PopupDialogCanvas::Instance()->Show("No Video!"); }},
        {"WaitingCanvas", [](T&) { WaitingCanvas::Instance()->Show("", {}, 15.0f); }},
        {"Panel", click("UiMainLobby/btnNoAds")},  // the store's purchase sheet
        {"AdOverlay", click("UiMainLobby/btnGift")},  // the gift's video, a full-screen ad
    };
    std::vector<engine::Button*> buttons;
    for (const engine::Component* screen : std::initializer_list<const engine::Component*>{
             Ui().UiMainLobby.Get(), Ui().UiTop.Get(), Ui().TapControll.Get()}) {
        std::vector<engine::Button*> some;
        // The flag takes in buttons that are hidden now. Those that are not on screen when their
        // turn comes are passed over below.
        screen->gameObject().GetComponentsInChildren(some, true);
        buttons.insert(buttons.end(), some.begin(), some.end());
    }
    std::vector<Below> below;
    below.reserve(buttons.size());
    for (engine::Button* b : buttons) below.push_back({b, b->gameObject().name()});
    // The listeners hold references to the entries, so they are added only when the list is
    // complete and will not move again.
    for (Below& b : below) b.button->onClick.AddListener([&b] { ++b.clicks; });
    engine::VirtualJoystick& stick = engine::InputSystem::Get().Find("Joystick");

    for (const PopupCase& popup : popups) {
        SCOPED_TRACE(popup.name);
        // Up to two seconds until it is in front; later, a popup it opened itself will do.
        bool first = true;
        const auto bringUp = [&] {
            for (int frame = 0; frame < 120; ++frame) {
                const engine::GameObject* front = Widgets().FrontModal();
                // The assignment yields false, so the negated result is true: the line notes that
                // the first time is over and reports success in one go. Until then only the named
                // popup will do, so the waiting screen before the gift's ad is not taken for the
                // ad.
                if (front && (!first || front->name() == popup.name)) return !(first = false);
                // Opened on the first frame and again whenever nothing is in front, which covers a
                // popup that was closed and an ad that had not loaded yet.
                if (frame == 0 || !front) popup.open(*this);
                game->Step();
            }
            return false;
        };
        ASSERT_TRUE(bringUp());
        // Clicks from now on, but for those that bring the popup back.
        const auto clicked = [&] {
            // Opening a popup may itself click a lobby button, so totals are compared before and
            // after a step and never with zero.
            int n = 0;
            for (const Below& b : below) n += b.clicks;
            return n;
        };
        int tapped = 0;
        for (Below& b : below) {
            const std::optional<engine::Vec2> at = Widgets().ScreenCenter(b.button->gameObject());
            if (!at || !b.button->IsInteractable()) continue;  // not on screen now
            ++tapped;
            // A tap where the last one was may have closed the popup (its background): it
            // comes back for the next.
            ASSERT_TRUE(bringUp()) << b.name;
            // Refused on both routes, by the button itself and by its name, though the button is
            // on screen and interactable.
            EXPECT_FALSE(Widgets().Click(*b.button)) << b.name;
            EXPECT_FALSE(Widgets().Click(b.name)) << b.name;
            // Taken after the popup was brought up, so clicks that went into opening it are not
            // blamed on the tap.
            const int before = clicked();
            engine::InputSystem::Get().pointer().Press(*at);
            engine::InputSystem::Get().pointer().Release(*at);
            game->Step();
            EXPECT_EQ(clicked(), before) << b.name;
            // The tap may have closed the popup, and then nothing is left to capture the spot.
            if (Widgets().FrontModal()) {
                EXPECT_TRUE(Widgets().Captures(*at));
            }
        }
        // Keeps the case from passing because every button happened to be skipped.
        EXPECT_GT(tapped, 3) << "the lobby's buttons are on screen below";
        ASSERT_TRUE(bringUp());
        const int before = clicked();
        engine::InputSystem::Get().PressSubmit();
        // The stick is pushed all the way, yet must read as zero while a popup is in front.
        stick.SetAxes(0.0f, 1.0f);
        game->Step();
        EXPECT_EQ(stick.Direction(), engine::Vec2(0.0f));
        EXPECT_EQ(clicked(), before) << "submit";
        // The axes would otherwise stay pushed into the next case.
        stick.Release();
        // Close it (and whatever it opened) the way a player would, for the next case.
        for (int frame = 0; frame < 600 && Widgets().FrontModal(); ++frame) {
            // Tries at once and then every half second, for ten seconds at most; the frames
            // between let closing animations and ads run on.
            if (frame % 30 == 0) {
                engine::InputSystem::Get().PressBack();
                if (PopupDialogCanvas::Instance()->isShow) PopupDialogCanvas::Instance()->Hide();
                if (WaitingCanvas::Instance()->isShow) WaitingCanvas::Instance()->Hide();
                if (PopupRateGame::Instance()->gameObject().activeSelf()) {
                    // Back acts as the rating popup's confirm, which does nothing without a star.
                    // Three stars are a choice that does not open the store page.
                    PopupRateGame::Instance()->OnClickStar(3);
                    PopupRateGame::Instance()->Hide();
                }
                // Cancelled and not confirmed: a purchase would remove the ads for the cases that
                // follow in this same game.
                if (engine::GameObject* sheet = Widgets().FindWidget("StoreDialog/Panel/Sheet/btnCancel"))
                    Widgets().Click(*sheet->GetComponent<engine::Button>());
            }
            game->Step();
        }
        ASSERT_EQ(Widgets().FrontModal(), nullptr);
        // Still in the lobby, so no tap got through to PLAY in this case.
        ASSERT_EQ(State(), GameState::LOBBY);
    }
}

// Three keys at the lobby's start: the chest room opens with the lobby state, and the lobby that
// comes up after it stays behind it; PLAY waits until the room is closed.
TEST_F(ScreensTest, TheChestRoomOpenedAsTheLobbyStartsIsInFrontOfTheLobby) {
    Data().SetKey(3);
    Game().LoadLevel();
    // The keys are stored before the level is loaded, so the room opens as the lobby state begins
    // and the lobby's own screen comes up after it.
    ASSERT_TRUE(game->StepUntil(GameState::LOBBY));
    game->Step(2);
    ASSERT_TRUE(Ui().PopupChestKey->IsShow());
    ASSERT_TRUE(Ui().UiMainLobby->IsShow());
    EXPECT_EQ(Widgets().FrontModal(), &Ui().PopupChestKey->gameObject());
    // Siblings later in the order are drawn over earlier ones, so the room has to have the higher
    // index.
    EXPECT_LT(Ui().UiMainLobby->transform().GetSiblingIndex(), Ui().PopupChestKey->transform().GetSiblingIndex());
    // The refusal is checked along with the state, so a race started by a tap that slipped through
    // would be seen too.
    EXPECT_FALSE(Click("UiMainLobby/BtnPlay"));
    EXPECT_EQ(State(), GameState::LOBBY);
    Back();
    EXPECT_FALSE(Ui().PopupChestKey->IsShow());
    // The same tap that was refused a moment ago is accepted once the room is closed, so it was
    // the room that held it back.
    EXPECT_TRUE(Click("UiMainLobby/BtnPlay"));
    EXPECT_EQ(State(), GameState::IN_GAME);
}
