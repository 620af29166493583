#pragma once
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class HandleBase;

// While an object tree is being cloned, every handle that takes a target inside a component's
// copy (copy or move construction, assignment, Reset) is recorded, and a recorded handle that
// dies is dropped again. After the tree is built, the records still standing are exactly the
// live handles the copies hold, whatever way each component copied them, and those pointing
// into the original are retargeted to the matching clone.
class CloneFixups {
public:
    // The innermost clone in progress on this thread, or null.
    static CloneFixups* Active() { return active_; }
    CloneFixups();
    ~CloneFixups();
    CloneFixups(const CloneFixups&) = delete;
    CloneFixups& operator=(const CloneFixups&) = delete;

    // Records only while a component is being copied (inside a CopyScope).
    class CopyScope {
    public:
        explicit CopyScope(CloneFixups& fixups) : fixups_(fixups) { ++fixups_.copying_; }
        ~CopyScope() { --fixups_.copying_; }
        CopyScope(const CopyScope&) = delete;
        CopyScope& operator=(const CopyScope&) = delete;

    private:
        CloneFixups& fixups_;
    };

    // Points every recorded handle whose target is a key of `clones` at its clone.
    void Retarget(const std::unordered_map<const Object*, Object*>& clones);
    std::size_t recordCount() const { return records_.size(); }

private:
    friend class HandleBase;
    static void Note(HandleBase* handle) {
        if (active_ && active_->copying_ > 0) active_->records_.push_back(handle);
    }
    // A dying handle leaves every clone in progress (a component's copy may itself clone).
    static void Forget(const HandleBase* handle) {
        for (CloneFixups* f = active_; f; f = f->previous_) f->Drop(handle);
    }
    void Drop(const HandleBase* handle);

    static inline thread_local CloneFixups* active_ = nullptr;
    std::vector<HandleBase*> records_;
    CloneFixups* previous_;
    int copying_ = 0;
};

// Untyped part of a weak handle. Reads as empty once its target is destroyed.
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(Object* target) { Reset(target); }
    HandleBase(const HandleBase& other) : target_(other.target_), token_(other.token_) { CloneFixups::Note(this); }
    HandleBase(HandleBase&& other) noexcept : target_(other.target_), token_(std::move(other.token_)) {
        other.target_ = nullptr;
        CloneFixups::Note(this);
    }
    HandleBase& operator=(const HandleBase& other) {
        target_ = other.target_;
        token_ = other.token_;
        CloneFixups::Note(this);
        return *this;
    }
    HandleBase& operator=(HandleBase&& other) noexcept {
        target_ = other.target_;
        token_ = std::move(other.token_);
        other.target_ = nullptr;
        CloneFixups::Note(this);
        return *this;
    }
    ~HandleBase() {
        if (CloneFixups::Active()) CloneFixups::Forget(this);
    }

    bool IsValid() const { return target_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return IsValid(); }
    Object* GetObject() const { return IsValid() ? target_ : nullptr; }
    void Reset(Object* target = nullptr) {
        target_ = target;
        if (target) {
            token_ = target->lifeToken();
            CloneFixups::Note(this);
        } else {
            token_.reset();
        }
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
