/*
 * Swaps the material on a high wall lane's renderers for one taken from the template storage at
 * the time of the call.
 */
#include "obstacles/TrapControll.h"

#include "data/catalogues/TemplateStorage.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

void TrapControll::Change_Shader_Fade() {
    if (typeTrap != ::typeTrap::HighWall) return;
    TemplateStorage* storage = TemplateStorage::Instance();
    const std::shared_ptr<engine::Material> fade = storage ? storage->FadeMaterial() : nullptr;
    // Checked before the loop, so without a storage or material the renderers keep what they had.
    if (!fade) {
        engine::Log::Warning("TrapControll.Change_Shader_Fade: no fading material in the content storage");
        return;
    }
    for (const auto& mesh : List_Mesh)
        if (engine::MeshRenderer* renderer = mesh.Get()) renderer->SetSharedMaterial(fade);
}

void TrapControll::WhenStart(int /*number_Trap*/) {}
