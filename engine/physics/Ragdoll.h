#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class ComponentRegistry;

// The body parts of a character's template (each a Rigidbody with a collider, joined by
// Joints), switched together: kinematic, the parts follow the animated pose; dynamic, they
// fall limp. Entry 0 is the root part. Left empty, the list is filled at Awake with every
// Rigidbody under this object except one on the object itself.
class Ragdoll final : public Component {
public:
    Ragdoll() = default;
    explicit Ragdoll(std::vector<Handle<Rigidbody>> parts) : parts_(std::move(parts)) {}

    const std::vector<Handle<Rigidbody>>& parts() const { return parts_; }
    void SetParts(std::vector<Handle<Rigidbody>> parts);
    // The root part, or null.
    Rigidbody* root() const;

    // On: every part kinematic (following the animation); off: every part dynamic (limp).
    void SetKinematic(bool kinematic);
    // True when every part is kinematic.
    bool isKinematic() const;
    // Adds to the root part (a throw).
    void AddForceToRoot(const Vec3& force, ForceMode mode = ForceMode::Impulse);

private:
    // Its reader fills the reference fields in place (they must not move while a document loads).
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    // Awake: collects the parts if none were given.
    void Awake() override;
    void OnDestroy() override;
    void Changed();

    std::vector<Handle<Rigidbody>> parts_;
};

}  // namespace engine
