#pragma once

namespace engine {

class ComponentRegistry;

// Registers the physics components for content documents, under their class names:
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Joint, Ragdoll.
// Each reads the fields of its settings struct (same names); see the .cpp for the few extras.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
