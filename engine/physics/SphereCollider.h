#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct SphereColliderSettings {
    Vec3 center{0.0f};
    float radius = 0.5f;  // scaled by the largest axis of the lossy scale
    bool isTrigger = false;
};

// A sphere volume.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(const SphereColliderSettings& settings = {});

    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_;
};

}  // namespace engine
