// Linked into every test program: before each test (ahead of its fixture) the process-wide
// statics go back to their start-up state.
#include <gtest/gtest.h>

#include "tests/support/ProcessStatics.h"

namespace {

class StaticsResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testing_support::ProcessStatics::ResetAll(); }
};

// The listener list takes ownership.
const bool staticsResetListenerAdded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StaticsResetListener);
    return true;
}();

}  // namespace
