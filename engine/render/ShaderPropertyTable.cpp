/*
 * Stores shader values in a flat vector searched from the front, with id and type together as the
 * key. Setters go through Put, which finds or adds an entry; getters go through Find, which adds
 * nothing.
 */
#include "engine/render/ShaderPropertyTable.h"

namespace engine {

// The returned reference holds only until the next Put, since adding an entry may move the
// vector's storage.
ShaderPropertyTable::Entry& ShaderPropertyTable::Put(int id, ShaderPropertyType type) {
    for (auto& e : entries_)
        if (e.id == id && e.type == type) return e;
    // A new texture entry starts at scale 1 and offset 0, so setting only the texture leaves its
    // tiling neutral.
    const Vec4 initial = type == ShaderPropertyType::Texture ? Vec4(1, 1, 0, 0) : Vec4(0.0f);
    entries_.push_back({id, type, initial, nullptr});
    return entries_.back();
}

const ShaderPropertyTable::Entry* ShaderPropertyTable::Find(int id, ShaderPropertyType type) const {
    for (const auto& e : entries_)
        if (e.id == id && e.type == type) return &e;
    return nullptr;
}

void ShaderPropertyTable::SetTextureScale(int id, const Vec2& scale) {
    Entry& e = Put(id, ShaderPropertyType::Texture);
    // Only x and y change, so scale and offset can be set in either order: scale (2, 2), then
    // offset (0.5, 0), gives (2, 2, 0.5, 0).
    e.value.x = scale.x;
    e.value.y = scale.y;
}

void ShaderPropertyTable::SetTextureOffset(int id, const Vec2& offset) {
    Entry& e = Put(id, ShaderPropertyType::Texture);
    e.value.z = offset.x;
    e.value.w = offset.y;
}

bool ShaderPropertyTable::TryGetColor(int id, Color& out) const {
    const Entry* e = Find(id, ShaderPropertyType::Color);
    if (e) out = e->value;
    return e != nullptr;
}

bool ShaderPropertyTable::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id, ShaderPropertyType::Float);
    if (e) out = e->value.x;
    return e != nullptr;
}

bool ShaderPropertyTable::TryGetVector(int id, Vec4& out) const {
    const Entry* e = Find(id, ShaderPropertyType::Vector);
    if (e) out = e->value;
    return e != nullptr;
}

bool ShaderPropertyTable::TryGetTexture(int id, std::shared_ptr<const Texture>& out) const {
    const Entry* e = Find(id, ShaderPropertyType::Texture);
    // An entry created by setting only scale or offset is found too, and yields a null texture.
    if (e) out = e->texture;
    return e != nullptr;
}

bool ShaderPropertyTable::TryGetTextureST(int id, Vec4& out) const {
    const Entry* e = Find(id, ShaderPropertyType::Texture);
    if (e) out = e->value;
    return e != nullptr;
}

bool ShaderPropertyTable::Has(int id) const {
    for (const auto& e : entries_)
        if (e.id == id) return true;
    return false;
}

}  // namespace engine
