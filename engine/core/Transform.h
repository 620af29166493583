#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a GameObject, relative to its parent. Every object has
// exactly one, created with it. World values are computed through the parent chain once after
// a change and cached: a change marks the transform and its subtree, and a query on an
// unmarked transform only reads the cache.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local (relative to the parent).
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    // Changes whenever the world pose (position, rotation or scale) may have changed: a local
    // change here or on an ancestor, or a new parent. Systems keep the value they last synced
    // to and skip the transform while it reads the same.
    std::uint32_t version() const {
        if (changed_) Settle();
        return version_;
    }

    // World.
    Vec3 position() const { return Settled().worldPosition_; }
    void SetPosition(const Vec3& world);
    Quat rotation() const { return Settled().worldRotation_; }
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 lossyScale() const { return Settled().worldScale_; }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void SetForward(const Vec3& direction) { SetRotation(LookRotation(direction)); }
    Mat4 localToWorldMatrix() const { return Settled().Matrix(); }
    Mat4 worldToLocalMatrix() const;

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    // Rotates by Euler degrees, in local space by default.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (null: a root). worldPositionStays keeps the world pose. Parenting under an
    // object of another scene moves this subtree into that scene. Cycles are refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectCloner;

    // Bumps the version of this subtree. A changed transform's descendants are all changed too
    // and nobody has read their versions since (reading settles the whole parent chain), so
    // the walk stops at one already changed.
    void MarkChanged();
    // Recomputes the world values and clears the changed mark up the parent chain (root first).
    void Settle() const;
    const Transform& Settled() const {
        if (changed_) Settle();
        return *this;
    }
    // The world matrix of a settled transform, made on first use after a change.
    const Mat4& Matrix() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t version_ = 1;
    mutable bool changed_ = true;
    mutable bool matrixStale_ = true;
    mutable bool inverseStale_ = true;
    // The world values as of the last settle.
    mutable Mat4 world_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine

// Hierarchy look-ups of GameObject, defined here where Transform is complete.
namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
