/*
 * Pairs each model with a form by its place in the list, finds that form's picture through the
 * look catalogue and overrides the main texture per renderer. Without a catalogue nothing is
 * changed.
 */
#include "hero/FormTextures.h"

#include <cstddef>
#include <string>

#include "data/GameContent.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataTextureSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "framework/Skin.h"

void FormTextures::Dress(const std::vector<engine::Handle<engine::GameObject>>& models) {
    const Catalogues* catalogues = GameContent::catalogues();
    const DataTextureSkin* looks = catalogues ? catalogues->dataTextureSkin.get() : nullptr;
    if (!looks) return;
    std::vector<engine::MeshRenderer*> parts;
    // The index is cast straight to a Skin value, so the list must follow that order; a null entry
    // keeps its slot and later models still match.
    for (std::size_t k = 0; k < models.size(); ++k) {
        engine::GameObject* model = models[k].Get();
        const auto name = looks->dictTextureSkin.find(static_cast<Skin>(k));
        if (!model || name == looks->dictTextureSkin.end()) continue;
        const std::shared_ptr<const engine::Sprite> picture = GameContent::FindSprite(name->second);
        if (!picture) {
            engine::Log::Warning("FormTextures: no picture named '" + name->second + "'");
            continue;
        }
        // One vector serves all models, so it is emptied to keep the previous model's parts out.
        parts.clear();
        model->GetComponentsInChildren(parts, true);
        for (engine::MeshRenderer* part : parts) {
            if (!part->mesh || part->mesh->uv.empty()) continue;
            engine::MaterialPropertyBlock block;
            // The current block is read first so that other overrides on the renderer survive the
            // write back.
            part->GetPropertyBlock(block);
            block.SetTexture(engine::Material::kMainTexId, picture->texture());
            part->SetPropertyBlock(block);
        }
    }
}
