#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderPropertyType { Color, Float, Vector, Texture };

// Shader values keyed by Shader::PropertyToID: what a material holds and what a property block
// overrides. A key may hold one value of each type. Few entries, so a flat list; setting an
// existing value never allocates.
class ShaderPropertyTable {
public:
    void SetColor(int id, const Color& value) { Put(id, ShaderPropertyType::Color).value = value; }
    void SetFloat(int id, float value) { Put(id, ShaderPropertyType::Float).value.x = value; }
    void SetVector(int id, const Vec4& value) { Put(id, ShaderPropertyType::Vector).value = value; }
    void SetTexture(int id, std::shared_ptr<const Texture> texture) {
        Put(id, ShaderPropertyType::Texture).texture = std::move(texture);
    }
    // Tiling and offset of a texture value (created empty when missing).
    void SetTextureScale(int id, const Vec2& scale);
    void SetTextureOffset(int id, const Vec2& offset);

    // False (out untouched) when there is no such value.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, Vec4& out) const;
    bool TryGetTexture(int id, std::shared_ptr<const Texture>& out) const;
    // (scale.x, scale.y, offset.x, offset.y).
    bool TryGetTextureST(int id, Vec4& out) const;

    // The value, or zero (null for textures; scale 1 and offset 0 for tiling) when missing.
    Color GetColor(int id) const { return Get(id, &ShaderPropertyTable::TryGetColor, Color(0.0f)); }
    float GetFloat(int id) const { return Get(id, &ShaderPropertyTable::TryGetFloat, 0.0f); }
    Vec4 GetVector(int id) const { return Get(id, &ShaderPropertyTable::TryGetVector, Vec4(0.0f)); }
    std::shared_ptr<const Texture> GetTexture(int id) const {
        return Get(id, &ShaderPropertyTable::TryGetTexture, std::shared_ptr<const Texture>());
    }
    Vec4 GetTextureST(int id) const { return Get(id, &ShaderPropertyTable::TryGetTextureST, Vec4(1, 1, 0, 0)); }

    bool Has(int id) const;
    bool Has(int id, ShaderPropertyType type) const { return Find(id, type) != nullptr; }
    bool empty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }
    // Keeps the storage for reuse.
    void Clear() { entries_.clear(); }

private:
    template <class T>
    T Get(int id, bool (ShaderPropertyTable::*tryGet)(int, T&) const, T fallback) const {
        (this->*tryGet)(id, fallback);
        return fallback;
    }

    struct Entry {
        int id;
        ShaderPropertyType type;
        Vec4 value;  // colour, (float, 0, 0, 0), vector, or a texture's scale and offset
        std::shared_ptr<const Texture> texture;
    };
    Entry& Put(int id, ShaderPropertyType type);
    const Entry* Find(int id, ShaderPropertyType type) const;

    std::vector<Entry> entries_;
};

}  // namespace engine
