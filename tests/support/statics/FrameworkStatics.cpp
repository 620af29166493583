// Added to the test programs that link framework.
#include "framework/SimplePool.h"
#include "framework/SingletonTemplates.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool frameworkStaticsRegistered =
    testing_support::ProcessStatics::Register("pools", [] {
        SimplePool::ClearAllPoolType();
        SimplePool::SetStorage(nullptr);
    }) && testing_support::ProcessStatics::Register("templates", [] { SingletonTemplates::SetProvider(nullptr); });

}  // namespace
