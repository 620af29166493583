#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// A system's list of registered components. Releasing an entry empties it in place and
// Sweep() drops the empty ones later, so (un)registering from inside a hook never disturbs an
// iteration by index, and the order of the rest is kept.
template <class T>
class HandleList {
public:
    // Adds `item` unless it is already listed.
    void Add(T& item) {
        for (const auto& h : items_)
            if (h.Get() == &item) return;
        items_.emplace_back(item);
    }
    void Release(T& item) {
        for (auto& h : items_)
            if (h.Get() == &item) h.Reset();
    }
    void Sweep() {
        std::erase_if(items_, [](const Handle<T>& h) { return !h; });
    }

    std::size_t size() const { return items_.size(); }
    const Handle<T>& operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<Handle<T>>& items() const { return items_; }

private:
    std::vector<Handle<T>> items_;
};

}  // namespace engine
