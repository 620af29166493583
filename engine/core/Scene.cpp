/*
 * Owns a scene's objects in a list where each object knows its slot. Releasing one leaves a null
 * entry, so the other slots stay valid during iteration; Compact later closes the gaps and
 * renumbers. Moving a subtree releases each object from its old scene and adopts it here.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& object = Adopt(std::make_unique<GameObject>(std::move(name), *this));
    // Parent first, so that the activation below already sees the ancestors' state.
    if (parent) object.transform().SetParent(parent, false);
    object.RefreshActive();
    return object;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Scene::AdoptSubtree(GameObject& root) {
    std::vector<Transform*>& subtree = adoptScratch_;
    subtree.assign(1, &root.transform());
    // Indexing is required because the loop appends to the list it walks; parents end up ahead of
    // their children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->children()) subtree.push_back(child);
    for (Transform* t : subtree) {
        Scene& from = t->gameObject().scene();
        // Only ownership moves, so the Transform pointers gathered above stay valid.
        if (&from != this) Adopt(from.Release(t->gameObject()));
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    holes_ = true;
    return std::move(objects_[object.slot_]);
}

void Scene::Compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    // Slots must match positions again, since Release indexes by them.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->name() == name) return o.get();
    return nullptr;
}

int Scene::objectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

}  // namespace engine
