#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
}

// How AddForce / AddTorque interpret their vector.
enum class ForceMode {
    Force,           // newtons, continuous over the next step (mass matters)
    Acceleration,    // m/s², continuous over the next step (mass ignored)
    Impulse,         // N·s, at once (mass matters)
    VelocityChange,  // m/s, at once (mass ignored)
};

// Axes a body may not move or turn along (world axes); combine with |.
enum RigidbodyConstraints : std::uint8_t {
    kConstraintNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Spawn settings of a Rigidbody; maps one to one onto its JSON fields.
struct RigidbodySettings {
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second (0: none)
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    std::uint8_t constraints = kConstraintNone;
};

// A physics body. Colliders on its object and on children without a body of their own make up
// its shape. A dynamic body drives its transform after each physics step; a kinematic body
// follows its transform (moved by code or animation) and pushes dynamic bodies aside.
// Moving a dynamic body's transform by code teleports it (its velocity is kept).
class Rigidbody final : public Component {
public:
    explicit Rigidbody(const RigidbodySettings& settings = {});
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    const RigidbodySettings& settings() const { return settings_; }
    void SetSettings(const RigidbodySettings& settings);

    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    bool isKinematic() const { return settings_.isKinematic; }
    // Takes effect at the next physics step; switching keeps contacts continuous.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool use);
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    std::uint8_t constraints() const { return settings_.constraints; }
    void SetConstraints(std::uint8_t constraints);

    // World-space linear velocity (m/s) as of the last step, or as last set.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v);
    // World-space angular velocity (radians/s).
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& w);

    // Applied at the next physics step (dynamic bodies only; ignored while kinematic).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world pose at the next physics step (meant for kinematic bodies;
    // a dynamic body is teleported).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // True while the physics world holds this body.
    bool isSimulated() const { return rec_ != nullptr; }
    // A resting body sleeps (the world skips it) until something moves, pushes or touches it.
    bool isSleeping() const;

private:
    friend class PhysicsWorld;

    // OnEnable/OnDisable: the body joins the world when active and leaves when not.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Changed();
    void Leave();

    RigidbodySettings settings_;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    // Requests gathered between steps, consumed by the world.
    Vec3 pendingForce_{0.0f};   // newtons
    Vec3 pendingTorque_{0.0f};  // N·m
    Vec3 pendingDeltaV_{0.0f};  // m/s
    Vec3 pendingDeltaW_{0.0f};  // rad/s, world space, before inertia
    Vec3 pendingAngularImpulse_{0.0f};
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool velocityDirty_ = false;
    bool angularVelocityDirty_ = false;
    physics_detail::BodyRec* rec_ = nullptr;  // owned by the world; never copied
};

}  // namespace engine
