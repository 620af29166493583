#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

struct DrawItem;

// Base of everything drawn: material slots, a property block and the enabled flag (the
// component's). Enabled renderers on active objects are collected by the RenderSystem.
//
// sharedMaterial is the asset several renderers may use: changing it changes them all.
// material() gives this renderer its own copy (made on first use) and changes to it stay here.
class Renderer : public Component {
public:
    Renderer() = default;
    // The copy uses the same materials; it makes its own instance only when it asks for one.
    Renderer(const Renderer& other);
    ~Renderer() override;

    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Slot 0, or null.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot 0 ("<name> (Instance)"); a default material when it
    // has none.
    Material& material();
    // The own copy of `slot`; null when the slot does not exist.
    Material* materialAt(int slot);
    bool IsInstance(int slot) const;

    // Copies the block in (an empty block removes the overrides).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // The value drawn: the property block's, else the slot's material's, else zero.
    Color ResolveColor(int id, int slot = 0) const;
    float ResolveFloat(int id, int slot = 0) const;
    std::shared_ptr<const Texture> ResolveTexture(int id, int slot = 0) const;

    // Draw order among sprites and transparent things (higher is later).
    int sortingOrder = 0;

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // False when there is nothing to draw (no shape, mesh or sprite).
    virtual bool HasGeometry() const = 0;
    // Sets the item's geometry: the mesh or the sprite drawn (what HasGeometry looks at).
    virtual void FillGeometry(DrawItem& item) const = 0;

private:
    friend class RenderSystem;

    // OnEnable/OnDisable: (un)register with the RenderSystem.
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::uint8_t> instanced_;  // per slot: 1 when materials_[slot] is our own copy
    MaterialPropertyBlock block_;
    // The world matrix the render system last drew with, and the transform version it is of.
    Mat4 drawnWorld_{1.0f};
    std::uint32_t drawnVersion_ = 0;
    std::size_t listSlot_ = 0;  // 1 + its place in the render system's list, 0 when not listed
};

}  // namespace engine
