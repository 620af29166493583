#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/PrefsFixture.h"

// Counts every operator new of this test program, to show that reads do not allocate.
namespace {
std::atomic<long> g_allocations{0};

void* CountedAllocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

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

    const long before = g_allocations.load();
    long sum = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        sum += Prefs::GetInt("SoundSetting", 0);
        sum += Prefs::GetInt("a key that is not there at all", 0);
        sum += static_cast<long>(Prefs::GetFloat("volume", 0.0f) * 2.0f);
        sum += Prefs::GetInt("name", 0);  // a text read as an int
        sum += Prefs::HasKey("SoundSetting") ? 1 : 0;
        sum += static_cast<long>(Prefs::GetString("name", "").size());
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(sum, 1000 * (1 + 0 + 1 + 0 + 1 + 5));
}

}  // namespace
}  // namespace engine::test
