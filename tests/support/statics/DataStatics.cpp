// Added to the test programs that link data: the content handed over to the game.
#include "data/GameContent.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool dataStaticsRegistered = testing_support::ProcessStatics::Register("content", [] {
    GameContent::Set(nullptr, nullptr, 0);
    GameContent::SetSprites(nullptr);
});

}  // namespace
