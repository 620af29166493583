#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The listeners of a widget's event (a button's onClick, a scroll view's page change). Invoke
// calls the listeners present when it began, in the order they were added; one added during
// the call first runs on the next one. Copies start with no listeners: listeners belong to the
// widget they were added on.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // An empty listener is ignored.
    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::make_shared<const Listener>(std::move(listener)));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            const std::shared_ptr<const Listener> listener = listeners_[i];  // survives a clear inside
            (*listener)(args...);
        }
    }

private:
    std::vector<std::shared_ptr<const Listener>> listeners_;
};

}  // namespace engine
