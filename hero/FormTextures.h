#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

// Puts the forms' body textures (the look catalogue's texture of each form) on a list of form
// models, entry k the model of form k: every part of a model whose mesh was made for a texture
// (it has texture coordinates) draws with it, through its renderer's property block. Models,
// forms or pictures that are missing are left as they are (a run without pictures draws plain).
class FormTextures {
public:
    FormTextures() = delete;
    static void Dress(const std::vector<engine::Handle<engine::GameObject>>& models);
};
