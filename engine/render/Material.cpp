/*
 * Builds a material and gives its property table a starting colour of ones.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {
    properties_.SetColor(kColorId, Color(1.0f));
}

}  // namespace engine
