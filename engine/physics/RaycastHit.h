#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The nearest volume a ray met. The pointers are valid for immediate use (this frame).
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    GameObject* gameObject = nullptr;  // the collider's object
};

// What a query looks at.
struct QueryFilter {
    bool hitTriggers = false;
    unsigned layerMask = ~0u;  // bit n: objects of layer n
};

}  // namespace engine
