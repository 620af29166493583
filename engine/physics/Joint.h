#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class ComponentRegistry;

class Rigidbody;

namespace physics_detail {
struct JointRec;
}

enum class JointKind {
    Fixed,      // no relative motion
    Hinge,      // turns about `axis` between lowerLimit and upperLimit
    ConeTwist,  // swings within a cone about `axis` and twists about it (shoulders, hips)
};

struct JointSettings {
    JointKind kind = JointKind::ConeTwist;
    Vec3 anchor{0.0f};            // on this object, local units
    Vec3 axis{1.0f, 0.0f, 0.0f};  // local direction
    float lowerLimit = -45.0f;    // hinge, degrees
    float upperLimit = 45.0f;
    float swingSpan1 = 30.0f;  // cone-twist, degrees
    float swingSpan2 = 30.0f;
    float twistSpan = 20.0f;
};

// Joins this object's Rigidbody to `connectedBody` (held in the pose they have when the joint
// is made). Bodies joined by a joint do not collide with each other. Ragdolls are made of
// these.
class Joint final : public Component {
public:
    explicit Joint(const JointSettings& settings = {}, Handle<Rigidbody> connectedBody = {});
    Joint(const Joint& other);
    ~Joint() override;

    const JointSettings& settings() const { return settings_; }
    void SetSettings(const JointSettings& settings);
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Handle<Rigidbody> body);
    // True once the constraint exists in the world (both bodies are simulated).
    bool isConnected() const;

private:
    // Its reader fills the reference fields in place (they must not move while a document loads).
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    friend class PhysicsWorld;

    // OnEnable/OnDisable: the constraint is made at the next physics step once both bodies
    // exist, and removed when the joint is switched off.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Changed();
    void Leave();

    JointSettings settings_;
    Handle<Rigidbody> connectedBody_;
    physics_detail::JointRec* rec_ = nullptr;  // owned by the world; never copied
};

}  // namespace engine
