#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {
    properties_.SetColor(kColorId, Color(1.0f));
}

Color Material::GetColor(int id) const {
    Color c(0.0f);
    properties_.TryGetColor(id, c);
    return c;
}

float Material::GetFloat(int id) const {
    float v = 0.0f;
    properties_.TryGetFloat(id, v);
    return v;
}

Vec4 Material::GetVector(int id) const {
    Vec4 v(0.0f);
    properties_.TryGetVector(id, v);
    return v;
}

std::shared_ptr<const Texture> Material::GetTexture(int id) const {
    std::shared_ptr<const Texture> t;
    properties_.TryGetTexture(id, t);
    return t;
}

Vec2 Material::GetTextureOffset(int id) const {
    Vec4 st(1, 1, 0, 0);
    properties_.TryGetTextureST(id, st);
    return {st.z, st.w};
}

Vec2 Material::GetTextureScale(int id) const {
    Vec4 st(1, 1, 0, 0);
    properties_.TryGetTextureST(id, st);
    return {st.x, st.y};
}

}  // namespace engine
