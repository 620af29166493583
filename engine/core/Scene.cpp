/*
 * Keeps a scene's objects in numbered slots and, for each hook, a sorted list of the slots a pass
 * should visit. Releasing an object leaves a null entry, so the other slots stay valid until
 * Compact renumbers them. An object changes scene by Release from the old one and Adopt into the
 * new one, which gives it the newest slot there.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& object = Adopt(std::make_unique<GameObject>(std::move(name), *this));
    if (parent) object.transform().SetParent(parent, false);
    object.RefreshActive();
    return object;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    // Read before the push below, so it is the index the object is about to get.
    object->slot_ = objects_.size();
    // The newest slot goes last, so each list stays in creation order (a running pass sees it).
    for (std::size_t list = 0; list < kHookLists; ++list)
        if (object->hooks_ & (1u << list)) hookSlots_[list].push_back(object->slot_);
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Scene::HooksGained(const GameObject& object, std::uint8_t hooks) {
    if (object.scene_ != this) return;
    for (std::size_t list = 0; list < kHookLists; ++list) {
        if (!(hooks & (1u << list))) continue;
        InsertHookSlot(list, object.slot_);
    }
}

void Scene::InsertHookSlot(std::size_t list, std::size_t slot) {
    std::vector<std::size_t>& slots = hookSlots_[list];
    auto from = slots.begin();
    if (hookPassRunning_[list]) {
        // A running pass reads its list by index: an object still ahead of it joins now (the
        // pass reaches it, as it would have), one it has passed joins when the pass ends.
        const std::size_t cursor = hookPassCursor_[list];
        // With slots 2, 5, 9 and the cursor on 5, slot 7 goes in before 9 and is visited in this
        // pass, while slot 3 would shift the entries under the cursor and has to wait.
        if (cursor >= slots.size() || slot <= slots[cursor]) {
            lateHookSlots_[list].push_back(slot);
            return;
        }
        from += static_cast<std::ptrdiff_t>(cursor + 1);
    }
    const auto at = std::lower_bound(from, slots.end(), slot);
    if (at == slots.end() || *at != slot) slots.insert(at, slot);
}

void Scene::EndHookPass(std::size_t list) {
    // Cleared first, so that InsertHookSlot inserts directly and does not append to the late list
    // being walked here.
    hookPassRunning_[list] = false;
    for (const std::size_t slot : lateHookSlots_[list])
        if (slot < objects_.size() && objects_[slot]) InsertHookSlot(list, slot);
    lateHookSlots_[list].clear();
}

void Scene::AdoptSubtree(GameObject& root) {
    std::vector<Transform*>& subtree = adoptScratch_;
    subtree.assign(1, &root.transform());
    // Goes by index because the list grows as it is walked; parents come before their children and
    // so get the lower slots.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->children()) subtree.push_back(child);
    for (Transform* t : subtree) {
        Scene& from = t->gameObject().scene();
        if (&from != this) Adopt(from.Release(t->gameObject()));
    }
}

// Hands ownership to the caller. The slot stays in the hook lists, now pointing at a null entry,
// until it is dropped from them.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    holes_ = true;
    return std::move(objects_[object.slot_]);
}

void Scene::Compact() {
    if (!holes_) return;
    holes_ = false;
    // The hook lists follow their objects to the new slots (their order is kept).
    constexpr std::size_t kGone = static_cast<std::size_t>(-1);
    // For objects A, null, B the table reads 0, gone, 1, and a hook list of 0, 2 becomes 0, 1.
    // Running cursors and late slots are not translated, so no hook pass may be under way.
    slotScratch_.assign(objects_.size(), kGone);
    std::size_t next = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) slotScratch_[i] = next++;
    for (auto& slots : hookSlots_) {
        std::size_t kept = 0;
        for (const std::size_t slot : slots)
            if (slot < slotScratch_.size() && slotScratch_[slot] != kGone) slots[kept++] = slotScratch_[slot];
        slots.resize(kept);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// Appends to `out` without clearing it.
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
