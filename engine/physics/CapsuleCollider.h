#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct CapsuleColliderSettings {
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than two radii
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    bool isTrigger = false;
};

// A capsule volume along one local axis.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(const CapsuleColliderSettings& settings = {});

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace engine
