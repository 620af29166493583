#include "engine/core/Handle.h"

namespace engine {
namespace {
thread_local CloneFixups* g_activeFixups = nullptr;
}

CloneFixups* CloneFixups::Active() { return g_activeFixups; }

CloneFixups::CloneFixups(std::vector<HandleBase*>& sink) : sink_(sink), previous_(g_activeFixups) {
    g_activeFixups = this;
}

CloneFixups::~CloneFixups() { g_activeFixups = previous_; }

}  // namespace engine
