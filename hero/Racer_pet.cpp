// The pet every racer may have.
#include "data/catalogues/TemplateStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/PetController.h"
#include "hero/Racer.h"

namespace {
const engine::Vec3 kPetScale(5.0f);
}  // namespace

void Racer::SpawnPet(int id) {
    engine::Engine& engine = engine::Engine::Get();
    if (PetController* old = petController.Get()) engine.Destroy(old->gameObject());
    petController = engine::Handle<PetController>();
    const TemplateStorage* storage = TemplateStorage::Instance();
    if (id < 0 || !storage || id >= static_cast<int>(storage->Pets.size())) return;
    const engine::GameObject* pet = storage->Pets[static_cast<std::size_t>(id)].Get();
    if (!pet) return;
    // Made under the racer so that it lands in the racer's scene, then set free beside it.
    engine::GameObject& copy = engine.Instantiate(*pet, &transform());
    copy.transform().SetParent(nullptr);
    copy.transform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.transform().SetLocalScale(kPetScale);
    copy.SetActive(true);
    PetController* follower = copy.GetComponent<PetController>();
    if (!follower) return;
    petController = follower;
    follower->id = id;
    follower->Init(gameObject());
}
