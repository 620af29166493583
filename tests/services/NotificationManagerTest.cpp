// The two local reminders on the shipped schedule, across restarts of the game: a reminder
// is moved rather than doubled, one that fell due while the game was closed reads as
// delivered, one that falls due while it runs is shown once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "framework/WallClock.h"
#include "platform/LocalNotificationService.h"
#include "services/NotificationManager.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::chrono_literals;

class RecordingNotifier final : public platform::DesktopNotifier {
public:
    explicit RecordingNotifier(std::vector<std::string>& shown) : shown_(shown) {}
    bool Show(const platform::Notification& n) override {
        shown_.push_back(n.title);
        return true;
    }

private:
    std::vector<std::string>& shown_;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        WallClock::SetSource([this] { return now; });
        texts = std::make_shared<DataNotification>();
        texts->DictDataNoti[TypeNoti::Spin] = {{"Spin!"}, {"The wheel is back."}};
        texts->DictDataNoti[TypeNoti::Open_App] = {{"Race!"}, {"Come back."}};
    }
    void TearDown() override {
        engine.reset();
        NotificationManager::SetInstance(nullptr);
        platform::NotificationService::Install(nullptr);
        engine::Prefs::Close();
        WallClock::SetSource({});
    }

    // A start of the game: the store and the service fresh from disk, then the manager.
    NotificationManager& Start() {
        engine.reset();
        NotificationManager::SetInstance(nullptr);
        engine::Prefs::Close();
        std::string error;
        EXPECT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
        auto local = std::make_unique<platform::LocalNotificationService>(std::make_unique<RecordingNotifier>(shown));
        service = local.get();
        platform::NotificationService::Install(std::move(local));
        engine = std::make_unique<engine::Engine>();
        engine::GameObject& object = engine->scenes().CreateScene("main").CreateObject("NotificationManager");
        NotificationManager& manager = object.AddComponent<NotificationManager>();
        manager.data = texts;
        Frames(1);
        return manager;
    }
    // Reminders of `channel` on the schedule, and when the first fires.
    int Count(std::string_view channel, bool delivered = false) {
        int n = 0;
        for (const auto& e : service->entries()) n += e.channel == channel && e.delivered == delivered ? 1 : 0;
        return n;
    }
    WallClock::TimePoint FireTime(std::string_view channel) {
        for (const auto& e : service->entries())
            if (e.channel == channel) return e.notification.fireTime;
        return {};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
    }

    testing_support::TempDir dir;
    WallClock::TimePoint now;
    std::shared_ptr<DataNotification> texts;
    std::vector<std::string> shown;
    platform::LocalNotificationService* service = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

constexpr std::string_view kOpenApp = NotificationManager::CHANNEL_OPEN_APP;
constexpr std::string_view kLucky = NotificationManager::CHANNEL_LUCKY;

TEST_F(NotificationManagerTest, EachStartMovesTheOpenAppReminderInsteadOfAddingOne) {
    Start();
    EXPECT_EQ(Count(kOpenApp), 1);
    EXPECT_EQ(FireTime(kOpenApp), now + 24h);
    for (int restart = 1; restart <= 3; ++restart) {
        now += 3h;
        Start();
        EXPECT_EQ(Count(kOpenApp), 1) << "restart " << restart;
        EXPECT_EQ(FireTime(kOpenApp), now + 24h);
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(NotificationManagerTest, ASecondFreeSpinMovesTheWheelReminder) {
    NotificationManager& manager = Start();
    manager.SendNotiLuckyWheel();
    now += 7h;
    manager.SendNotiLuckyWheel();
    EXPECT_EQ(Count(kLucky), 1);
    EXPECT_EQ(FireTime(kLucky), now + 24h);
    // And after a restart, the same one again.
    now += 7h;
    Start().SendNotiLuckyWheel();
    EXPECT_EQ(Count(kLucky), 1);
    EXPECT_EQ(FireTime(kLucky), now + 24h);
}

TEST_F(NotificationManagerTest, DueWhileRunningItIsShownOnceDueWhileClosedItReadsAsDelivered) {
    Start();
    now += 24h - 1s;
    Frames(65);
    EXPECT_TRUE(shown.empty()) << "a second early";
    now += 1s;
    Frames(65);
    EXPECT_EQ(shown, std::vector<std::string>{"Race!"});
    Frames(130);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Count(kOpenApp, true), 1);

    // Shown: the next start takes it from the tray and plans nothing; the one after plans anew.
    now += 1h;
    Start();
    EXPECT_EQ(Count(kOpenApp) + Count(kOpenApp, true), 0);
    now += 1h;
    Start();
    EXPECT_EQ(Count(kOpenApp), 1);

    // Fallen due while the game was closed: delivered at the next start, never shown late.
    now += 30h;
    Start();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Count(kOpenApp) + Count(kOpenApp, true), 0) << "delivered, then cleared by the start's planning";
}

TEST_F(NotificationManagerTest, ADamagedScheduleIsDroppedAndPlanningGoesOn) {
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    const std::string item = R"("channel": "c", "title": "t", "text": "x", "delivered": false)";
    for (const std::string& stored : {
             std::string("{\"items\": [{\"id\": \"x\""),
             // A fire time beyond what the clock holds, an id at the end of the int, nesting too deep.
             R"({"nextId": 2, "items": [{"id": 1, "fire": 9223372036854775807, )" + item + "}]}",
             R"({"nextId": 2, "items": [{"id": 2147483647, "fire": 1800000000, )" + item + "}]}",
             R"({"nextId": 2, "items": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         }) {
        engine::Prefs::SetString(platform::LocalNotificationService::kScheduleKey, stored);
        testing_support::LogCapture log;
        Start();
        EXPECT_TRUE(log.ContainsText("the stored schedule does not read")) << stored.substr(0, 80);
        EXPECT_EQ(Count(kOpenApp), 1) << stored.substr(0, 80);
    }
}

}  // namespace
