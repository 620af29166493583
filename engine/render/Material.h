/*
 * Wraps a table of shader values keyed by integer id, with a name and a shader name beside it. The
 * overloads taking text turn it into an id with Shader::PropertyToID and call the id version,
 * which forwards to the table, so both forms reach the same entry. The shorthands for colour and
 * main texture go the same way with fixed ids. The setters only store values; no notification is
 * sent from here.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyTable.h"
#include "engine/render/Texture.h"

namespace engine {

// Shader values a renderer draws with. Shared between renderers through shared_ptr (a renderer's
// sharedMaterial); Renderer::material() makes a renderer its own copy before changing it.
// Reading a value the material does not have gives zero (a missing texture reads null, its
// scale (1, 1) and offset (0, 0)).
class Material {
public:
    // Worked out at compile time, so the shorthands below convert no text when called. A value
    // stored under "_Color" by name is the one color() reads.
    static constexpr int kColorId = Shader::PropertyToID("_Color");
    static constexpr int kMainTexId = Shader::PropertyToID("_MainTex");

    // A new material is white and untextured.
    explicit Material(std::string name = "New Material", std::string shaderName = "Standard");

    // The reference lasts only as long as the material and shows a later SetName; copy the string
    // to keep the old one.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string name) { shaderName_ = std::move(name); }

    // "_Color" and "_MainTex".
    Color color() const { return GetColor(kColorId); }
    void SetColor(const Color& c) { SetColor(kColorId, c); }
    std::shared_ptr<const Texture> mainTexture() const { return GetTexture(kMainTexId); }
    // The pointer is taken by value and moved on, so a caller done with its own can move it in.
    void SetMainTexture(std::shared_ptr<const Texture> t) { SetTexture(kMainTexId, std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexId); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset(kMainTexId, o); }
    Vec2 mainTextureScale() const { return GetTextureScale(kMainTexId); }
    void SetMainTextureScale(const Vec2& s) { SetTextureScale(kMainTexId, s); }

    void SetColor(int id, const Color& c) { properties_.SetColor(id, c); }
    // Converts the text when called; code that sets a value often can keep the id instead.
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    Color GetColor(int id) const { return properties_.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetFloat(int id, float v) { properties_.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(int id) const { return properties_.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vec4& v) { properties_.SetVector(id, v); }
    void SetVector(std::string_view name, const Vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    Vec4 GetVector(int id) const { return properties_.GetVector(id); }
    Vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetTexture(int id, std::shared_ptr<const Texture> t) { properties_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    std::shared_ptr<const Texture> GetTexture(int id) const { return properties_.GetTexture(id); }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTextureOffset(int id, const Vec2& o) { properties_.SetTextureOffset(id, o); }
    void SetTextureOffset(std::string_view name, const Vec2& o) { SetTextureOffset(Shader::PropertyToID(name), o); }
    Vec2 GetTextureOffset(int id) const {
        // Scale and offset share one vector, scale in x and y, offset in z and w: (2, 2, 0.5, 0)
        // is a scale of (2, 2) and an offset of (0.5, 0).
        const Vec4 st = properties_.GetTextureST(id);
        return {st.z, st.w};
    }
    Vec2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    void SetTextureScale(int id, const Vec2& s) { properties_.SetTextureScale(id, s); }
    void SetTextureScale(std::string_view name, const Vec2& s) { SetTextureScale(Shader::PropertyToID(name), s); }
    Vec2 GetTextureScale(int id) const {
        const Vec4 st = properties_.GetTextureST(id);
        return {st.x, st.y};
    }
    Vec2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
    // Tells a stored zero from an absent value, which the getters cannot. True for kColorId from
    // the start, as the constructor sets it.
    bool HasProperty(int id) const { return properties_.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Read-only access to the whole table; changes go through the setters above.
    const ShaderPropertyTable& properties() const { return properties_; }

private:
    std::string name_;
    std::string shaderName_;
    ShaderPropertyTable properties_;
};

}  // namespace engine
