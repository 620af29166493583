#pragma once
#include <memory>
#include <utility>

namespace engine {

// Owning pointer to run-time state that must not be carried into a clone: copying yields an
// empty Fresh. Lets a component with run-time state (a state machine, a cache) stay copyable,
// which is how templates are instantiated.
template <class T>
class Fresh {
public:
    Fresh() = default;
    Fresh(std::unique_ptr<T> p) : p_(std::move(p)) {}
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
    Fresh(Fresh&&) noexcept = default;
    Fresh& operator=(Fresh&&) noexcept = default;
    Fresh& operator=(std::unique_ptr<T> p) {
        p_ = std::move(p);
        return *this;
    }

    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

}  // namespace engine
