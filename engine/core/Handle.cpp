#include "engine/core/Handle.h"

#include <algorithm>

namespace engine {

CloneFixups::CloneFixups() : previous_(active_) { active_ = this; }

CloneFixups::~CloneFixups() { active_ = previous_; }

void CloneFixups::Drop(const HandleBase* handle) {
    // A dying handle is most often the temporary recorded last.
    for (std::size_t i = records_.size(); i-- > 0;)
        if (records_[i] == handle) records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
}

void CloneFixups::Retarget(const std::unordered_map<const Object*, Object*>& clones) {
    // Duplicates (a handle copied, then assigned) are harmless: a clone is never a key.
    for (HandleBase* h : records_) {
        auto it = clones.find(h->GetObject());
        if (it != clones.end()) h->Reset(it->second);
    }
}

}  // namespace engine
