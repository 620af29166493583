#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderSettings {
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // full edge lengths, local units
    bool isTrigger = false;
};

// An oriented box volume.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const BoxColliderSettings& settings = {});

    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);
    ColliderShape shape() const override;

private:
    Vec3 size_;
};

}  // namespace engine
