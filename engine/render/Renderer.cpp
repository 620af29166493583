/*
 * Holds the materials of a drawn component and works out which shader values it is drawn with.
 * materials_ and instanced_ run in parallel, one flag per slot, so whatever changes the length of
 * one must change the other. Asking for an own material swaps the shared pointer in the slot for a
 * copy; the Resolve methods try the property block first and then the slot.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The flags start at 0 even where the source has its own instance, so the first material() call
// here clones that instance before anything is changed. The list slot is not copied, so the new
// renderer registers as itself.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      instanced_(other.materials_.size(), 0),
      block_(other.block_) {}

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(0);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = 0;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), 0);
}

Material* Renderer::materialAt(int slot) {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    auto& m = materials_[slot];
    // Only the first request copies; later ones return the same object. An empty slot gets a fresh
    // default material, and "Stone" becomes "Stone (Instance)".
    if (!instanced_[slot]) {
        auto copy = m ? std::make_shared<Material>(*m) : std::make_shared<Material>("Default-Material");
        copy->SetName(copy->name() + " (Instance)");
        // m refers to the slot itself, so this also lets go of the shared asset.
        m = std::move(copy);
        instanced_[slot] = 1;
    }
    return m.get();
}

Material& Renderer::material() {
    // Adds an empty slot so that materialAt(0) finds one and its result can be dereferenced.
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(0);
    }
    return *materialAt(0);
}

bool Renderer::IsInstance(int slot) const { return slot >= 0 && slot < materialCount() && instanced_[slot]; }

Color Renderer::ResolveColor(int id, int slot) const {
    Color c(0.0f);
    // The block has no slots, so its value wins whichever slot is asked for, even one that does
    // not exist.
    if (block_.properties().TryGetColor(id, c)) return c;
    if (slot >= 0 && slot < materialCount() && materials_[slot]) return materials_[slot]->GetColor(id);
    return c;
}

float Renderer::ResolveFloat(int id, int slot) const {
    float v = 0.0f;
    if (block_.properties().TryGetFloat(id, v)) return v;
    if (slot >= 0 && slot < materialCount() && materials_[slot]) return materials_[slot]->GetFloat(id);
    return v;
}

std::shared_ptr<const Texture> Renderer::ResolveTexture(int id, int slot) const {
    std::shared_ptr<const Texture> t;
    if (block_.properties().TryGetTexture(id, t)) return t;
    if (slot >= 0 && slot < materialCount() && materials_[slot]) return materials_[slot]->GetTexture(id);
    return t;
}

void Renderer::OnEnable() { Engine::Get().System<RenderSystem>().Register(*this); }

void Renderer::OnDisable() {
    // Unlike OnEnable, this allows for there being no render system, in which case nothing is left
    // to unregister from.
    if (auto* system = Engine::Get().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
