#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/PrefsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::test {
namespace {

class PrefsAllocationTest : public PrefsFixture {};

// Game code reads preferences every frame (settings, flags); that must not touch the heap.
TEST_F(PrefsAllocationTest, ReadsDoNotAllocate) {
    std::string error;
    ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
    ASSERT_TRUE(Prefs::SetInt("SoundSetting", 1));
    ASSERT_TRUE(Prefs::SetFloat("volume", 0.5f));
    ASSERT_TRUE(Prefs::SetString("name", "short"));  // fits the string's own buffer

    testing_support::AllocationCounter counter;
    long sum = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        sum += Prefs::GetInt("SoundSetting", 0);
        sum += Prefs::GetInt("a key that is not there at all", 0);
        sum += static_cast<long>(Prefs::GetFloat("volume", 0.0f) * 2.0f);
        sum += Prefs::GetInt("name", 0);  // a text read as an int
        sum += Prefs::HasKey("SoundSetting") ? 1 : 0;
        sum += static_cast<long>(Prefs::GetString("name", "").size());
    }
    const long allocations = counter.Count();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sum, 1000 * (1 + 0 + 1 + 0 + 1 + 5));
}

}  // namespace
}  // namespace engine::test
