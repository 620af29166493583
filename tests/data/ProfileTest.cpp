/*
 * Checks how a Profile changes the gold and key balances that a PlayerDataManager keeps in the
 * Prefs store. The fixture puts a Profile on the manager and records what actionUITop announces,
 * along with the balance read at that moment. The tests then set a start balance, change it
 * through the Profile and compare the stored value, the announcements and, where something fails,
 * the log. The failing situations are a locked store, a balance that does not read and a manager
 * that has been destroyed.
 */
#include "data/Profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/GameEvents.h"
#include "tests/engine/storage/SecondConnection.h"
#include "tests/data/PlayerDataFixture.h"

namespace data_test {
namespace {

struct CountingEvents final : GameEvents::Sink {
    int count = 0;
    void OnGameEvent(std::string_view, std::initializer_list<GameEvents::Field>) override { ++count; }
};

class ProfileTest : public PlayerDataFixture {
protected:
    // The base SetUp has to run first: it opens the store and sets manager_, which the Profile and
    // the subscription need.
    void SetUp() override {
        PlayerDataFixture::SetUp();
        profile_ = std::make_unique<Profile>(*manager_);
        subscription_ = manager_->actionUITop.Subscribe([this](TypeItem item) {
            heard_.push_back(item);
            // Listeners re-read the balance: it must already be stored.
            balanceHeard_ = item == TypeItem::Coin ? profile_->GetGold() : profile_->GetKey();
        });
    }

    std::unique_ptr<Profile> profile_;
    MulticastAction<TypeItem>::Id subscription_ = 0;
    std::vector<TypeItem> heard_;
    int balanceHeard_ = 0;
};

struct CurrencyCase {
    bool gold;  // else keys
    int start;
    int amount;
    int balance;
    std::vector<TypeItem> heard;
};

// Gold announces every amount tried here, zero included. Keys announce only an amount of exactly
// 1: 0 + 1 is heard, while 2 + -1 also ends at 1 and stays silent.
TEST_F(ProfileTest, EveryGoldChangeAndOnlyASingleKeyNotifies) {
    const CurrencyCase cases[] = {
        {true, 0, 100, 100, {TypeItem::Coin}},
        {true, 100, -30, 70, {TypeItem::Coin}},  // spending
        {true, 50, 0, 50, {TypeItem::Coin}},
        {true, 10, -40, -30, {TypeItem::Coin}},  // the profile does not check the balance
        {false, 0, 1, 1, {TypeItem::Key}},
        {false, 2, 3, 5, {}},
        {false, 5, -3, 2, {}},
        {false, 2, -1, 1, {}},
        {false, 2, 0, 2, {}},
        {false, 1, 2, 3, {}},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gold ? "gold " : "keys ") << c.start << " + " << c.amount);
        // Cleared before the start balance is set, so the comparison below also proves that
        // SetGold and SetKey announce nothing themselves.
        heard_.clear();
        if (c.gold) {
            manager_->SetGold(c.start);
            profile_->AddGold(c.amount, "test");
            EXPECT_EQ(profile_->GetGold(), c.balance);
        } else {
            manager_->SetKey(c.start);
            profile_->AddKey(c.amount, "test");
            EXPECT_EQ(profile_->GetKey(), c.balance);
        }
        EXPECT_EQ(heard_, c.heard);
        // In a silent case balanceHeard_ still holds the value of an earlier case, so it is
        // compared only when something was heard.
        if (!c.heard.empty()) {
            EXPECT_EQ(balanceHeard_, c.balance);
        }
    }
}

// A change the store could not write is no change: the balance stays, nobody is told, and the
// game's event stream hears nothing either.
TEST_F(ProfileTest, AChangeThatCannotBeStoredLeavesTheBalanceAndTellsNobody) {
    manager_->SetGold(4300);
    CountingEvents events;
    GameEvents::SetSink(&events);
    {
        engine::test::SecondConnection other(dataDir_ / "prefs.db");
        // The exclusive SQLite transaction makes both writes below fail. The block ends before the
        // balances are read back, so the reads do not compete with the second connection.
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        profile_->AddGold(1000, "iap");
        profile_->AddKey(1, "chest");
    }
    // The sink is a local object passed by pointer, so it must be detached before the test
    // returns.
    GameEvents::SetSink(nullptr);
    EXPECT_EQ(profile_->GetGold(), 4300);
    EXPECT_EQ(profile_->GetKey(), 0);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(events.count, 0);
    EXPECT_TRUE(log_.ContainsText("the database is locked by another program"));
}

// A balance stored in a form that does not read is said so and kept before the first change.
TEST_F(ProfileTest, AnUnreadableBalanceIsKeptAndTheGameGoesOnFromZero) {
    engine::Prefs::SetString("GOLD", "4300 gold");
    // Emptied so that the message looked for next can only come from the new manager.
    log_.Clear();
    NewManager();  // wakes: what does not read is kept
    EXPECT_TRUE(log_.ContainsText("the stored \"GOLD\" does not read"));
    EXPECT_EQ(engine::Prefs::GetString("GOLD.unreadable"), "4300 gold");
    profile_->AddGold(100, "win");
    EXPECT_EQ(profile_->GetGold(), 100);
    ReopenStore();
    EXPECT_EQ(engine::Prefs::GetString("GOLD.unreadable"), "4300 gold");
}

TEST_F(ProfileTest, WithoutListenersTheBalanceStillChanges) {
    ASSERT_TRUE(manager_->actionUITop.Unsubscribe(subscription_));
    profile_->AddGold(20, "gift_box");
    profile_->AddKey(1, "end_game");
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(manager_->GetGold(), 20);
    EXPECT_EQ(manager_->GetKey(), 1);
}

TEST_F(ProfileTest, EveryListenerHearsTheChange) {
    int second = 0;
    manager_->actionUITop.Subscribe([&second](TypeItem) { ++second; });
    profile_->AddGold(5, "test");
    profile_->AddKey(1, "test");
    EXPECT_EQ(heard_.size(), 2u);
    EXPECT_EQ(second, 2);
}

// Sums clamp instead of overflowing, which would be undefined for int: INT_MAX - 5 + 100 stays at
// INT_MAX, and INT_MIN + 1 - 3 stays at INT_MIN.
TEST_F(ProfileTest, BalancesStopAtTheEndsOfTheirRange) {
    manager_->SetGold(INT_MAX - 5);
    profile_->AddGold(100, "test");
    EXPECT_EQ(profile_->GetGold(), INT_MAX);
    manager_->SetKey(INT_MIN + 1);
    profile_->AddKey(-3, "test");
    EXPECT_EQ(profile_->GetKey(), INT_MIN);
}

TEST_F(ProfileTest, PlayCountGoesThroughThePlayerData) {
    profile_->SetNumberPlay(-1);
    EXPECT_EQ(manager_->GetNumberPlay(), -1);
    manager_->SetNumberPlay(4);
    EXPECT_EQ(profile_->GetNumberPlay(), 4);
}

// The Profile outlives its manager here: reads give 0 and additions are dropped. Getting the
// default -1 back from the store shows that no GOLD entry was written, not even a zero.
TEST_F(ProfileTest, AProfileWhoseManagerIsGoneDoesNothingAndSaysSo) {
    engine_.Destroy(manager_->gameObject());
    engine_.FlushDestroyed();
    EXPECT_EQ(profile_->GetGold(), 0);
    profile_->AddGold(10, "test");
    profile_->AddKey(1, "test");
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Profile: the player data manager is gone"));
    EXPECT_EQ(engine::Prefs::GetInt("GOLD", -1), -1);
}

}  // namespace
}  // namespace data_test
