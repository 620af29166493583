#include "platform/ServiceSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A service of its own, so the slot under test is no real service's.
struct Probe {
    Probe(std::string name, std::vector<std::string>& gone) : name(std::move(name)), gone(gone) {}
    ~Probe() { gone.push_back(name); }
    std::string name;
    std::vector<std::string>& gone;
};
using Slot = platform::ServiceSlot<Probe>;

class ServiceSlotTest : public ::testing::Test {
protected:
    void TearDown() override { Slot::Install(nullptr); }
    std::unique_ptr<Probe> Make(const std::string& name) { return std::make_unique<Probe>(name, gone); }
    std::vector<std::string> gone;
};

TEST_F(ServiceSlotTest, AnInstallReplacesAndDestroysThePreviousOne) {
    EXPECT_EQ(Slot::Find(), nullptr);
    Slot::Install(Make("fake"));
    Slot::Install(Make("other"));
    ASSERT_NE(Slot::Find(), nullptr);
    EXPECT_EQ(Slot::Find()->name, "other");
    EXPECT_EQ(gone, std::vector<std::string>{"fake"});
}

// The default is made only for an empty slot, and again after null was installed.
TEST_F(ServiceSlotTest, TheDefaultIsMadeOnlyWhenNothingIsInstalled) {
    int made = 0;
    const auto makeDefault = [&] {
        ++made;
        return Make("default");
    };
    Slot::Install(Make("fake"));
    EXPECT_EQ(Slot::FindOrInstall(makeDefault).name, "fake");
    Slot::Install(nullptr);
    EXPECT_EQ(Slot::Find(), nullptr);
    EXPECT_EQ(Slot::FindOrInstall(makeDefault).name, "default");
    EXPECT_EQ(&Slot::FindOrInstall(makeDefault), Slot::Find());
    EXPECT_EQ(made, 1);
}

}  // namespace
