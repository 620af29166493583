// Added to the test programs that link engine_core.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool engineCoreStaticsRegistered = testing_support::ProcessStatics::Register("time", [] {
    engine::Time::Reset();
}) && testing_support::ProcessStatics::Register("random", [] { engine::Random::Reset(); });

}  // namespace
