// Added to the test programs that link services.
#include "services/TamberRemoteConfig.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool servicesStaticsRegistered =
    testing_support::ProcessStatics::Register("remote config", [] { TamberRemoteConfig::Reset(); });

}  // namespace
