/*
 * Links transforms into a tree and works out world poses only when asked. Setters store local
 * values and mark the subtree; the next query settles the chain from the root down, and the matrix
 * and its inverse are made later still, on first use. World setters convert to local values and go
 * through the local setters, so marking happens in one place. Const queries write the caches, so
 * they must not run on two threads at once.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr std::size_t kChildHeadroom = 8;  // children a full child list makes room for beyond doubling
}  // namespace

// Only the local pose is copied. The copy starts without parent or children and marked as changed,
// so its first query computes its own world values.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Three local changes with no query between them raise the version by one, not three.
void Transform::MarkChanged() {
    if (changed_) return;
    changed_ = true;
    ++version_;
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::Settle() const {
    if (parent_) {
        // Settling the parent first lets the lines below read its world values directly.
        const Transform& p = parent_->Settled();
        worldPosition_ = Vec3(p.Matrix() * Vec4(localPosition_, 1.0f));
        worldRotation_ = p.worldRotation_ * localRotation_;
        // Multiplied axis by axis, ignoring rotation: a parent of (2, 1, 1) and a child of (1, 3,
        // 1) give (2, 3, 1).
        worldScale_ = p.worldScale_ * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    matrixStale_ = true;
    inverseStale_ = true;
    changed_ = false;
}

// Call it on a settled transform only: the stale flag is raised by Settle, so a merely marked one
// would return its old matrix.
const Mat4& Transform::Matrix() const {
    if (matrixStale_) {
        // Scale applies first, then rotation, then translation. Unrotated, with scale 2 at (5, 0,
        // 0), the point (1, 0, 0) lands on (7, 0, 0).
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->Settled().Matrix() * local : local;
        matrixStale_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    const Transform& t = Settled();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(t.Matrix());
        inverseStale_ = false;
    }
    return worldInverse_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // The local case turns the delta by the rotation but does not scale it.
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat q = QuatFromEuler(eulerDegrees);
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

// A transform counts as its own child here, which is how SetParent also refuses to parent it to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform::SetParent: '" + gameObject().name() + "' cannot become a child of its own descendant");
        return false;
    }
    // Read before the links change, since these queries go through the old parent. They also
    // settle this transform, so MarkChanged below does not stop early.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        // Room for a few more: short-lived children (effects) come and go under moving objects.
        auto& siblings = parent_->children_;
        if (siblings.size() == siblings.capacity()) siblings.reserve(siblings.size() * 2 + kChildHeadroom);
        siblings.push_back(this);
    }
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent is 0
        // keeps the world value to avoid dividing by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    if (parent_ && &parent_->gameObject().scene() != &gameObject().scene())
        parent_->gameObject().scene().AdoptSubtree(gameObject());
    gameObject().RefreshActive();
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Names may repeat: for "a/b", when the first child "a" has no "b", the next child "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal: of 4 siblings 3 remain, so index 9 becomes 3 and puts this one
    // last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
