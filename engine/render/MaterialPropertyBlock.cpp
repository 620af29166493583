/*
 * Looks values up in a block's table. Each getter starts from zero or null and ignores whether the
 * lookup succeeded, so that start value stands for a miss.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(int id) const {
    Color c(0.0f);
    table_.TryGetColor(id, c);
    return c;
}

float MaterialPropertyBlock::GetFloat(int id) const {
    float v = 0.0f;
    table_.TryGetFloat(id, v);
    return v;
}

Vec4 MaterialPropertyBlock::GetVector(int id) const {
    Vec4 v(0.0f);
    table_.TryGetVector(id, v);
    return v;
}

std::shared_ptr<const Texture> MaterialPropertyBlock::GetTexture(int id) const {
    std::shared_ptr<const Texture> t;
    table_.TryGetTexture(id, t);
    return t;
}

}  // namespace engine
