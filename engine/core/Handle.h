#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class HandleBase;

// While an object tree is being cloned, every handle copied into the clone registers here so
// that handles pointing inside the original tree can be retargeted to the matching clone.
class CloneFixups {
public:
    static CloneFixups* Active();
    explicit CloneFixups(std::vector<HandleBase*>& sink);
    ~CloneFixups();
    CloneFixups(const CloneFixups&) = delete;
    CloneFixups& operator=(const CloneFixups&) = delete;
    void Record(HandleBase* handle) { sink_.push_back(handle); }

private:
    std::vector<HandleBase*>& sink_;
    CloneFixups* previous_;
};

// Untyped part of a weak handle. Reads as empty once its target is destroyed.
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(Object* target) { Reset(target); }
    HandleBase(const HandleBase& other) : target_(other.target_), token_(other.token_) {
        if (auto* fixups = CloneFixups::Active()) fixups->Record(this);
    }
    HandleBase& operator=(const HandleBase& other) = default;
    HandleBase(HandleBase&&) noexcept = default;
    HandleBase& operator=(HandleBase&&) noexcept = default;

    bool IsValid() const { return target_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return IsValid(); }
    Object* GetObject() const { return IsValid() ? target_ : nullptr; }
    void Reset(Object* target = nullptr) {
        target_ = target;
        if (target) token_ = target->lifeToken();
        else token_.reset();
    }

private:
    Object* target_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

// Weak reference to an engine object (GameObject or component) of type T.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : HandleBase(AsObject(target)) {}
    Handle(T& target) : HandleBase(AsObject(&target)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : HandleBase(AsObject(static_cast<T*>(other.Get()))) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static Object* AsObject(T* target) { return target; }
};

}  // namespace engine
