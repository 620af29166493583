#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyTable.h"

namespace engine {

// Per-renderer overrides of material values, so one shared material can show many colours
// without copies. Give it to a renderer with Renderer::SetPropertyBlock (copied in); values it
// lacks come from the material.
class MaterialPropertyBlock {
public:
    void SetColor(int id, const Color& c) { table_.SetColor(id, c); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetFloat(int id, float v) { table_.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetVector(int id, const Vec4& v) { table_.SetVector(id, v); }
    void SetVector(std::string_view name, const Vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(int id, std::shared_ptr<const Texture> t) { table_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }

    // Zero (null for textures) when the block does not hold the value.
    Color GetColor(int id) const { return table_.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    float GetFloat(int id) const { return table_.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Vec4 GetVector(int id) const { return table_.GetVector(id); }
    Vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    std::shared_ptr<const Texture> GetTexture(int id) const { return table_.GetTexture(id); }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    bool HasProperty(int id) const { return table_.Has(id); }

    bool isEmpty() const { return table_.empty(); }
    void Clear() { table_.Clear(); }
    const ShaderPropertyTable& properties() const { return table_; }

private:
    ShaderPropertyTable table_;
};

}  // namespace engine
