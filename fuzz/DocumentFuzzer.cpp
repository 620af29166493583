// Scene and template documents, built with the game's registry and templates: a document is
// taken whole or refused with an error that names what was wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "fuzz/support/ShippedContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ShippedContent::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ShippedContent& content = ShippedContent::Get();
    const engine::ContentDocument document{"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)};
    const engine::ContentLoader loader(content.registry(), content.templates().resolver());
    engine::Engine engine;

    // As a level scene, built dormant as the scene manager builds it.
    {
        engine::Scene scene("fuzz", 99);
        engine::ContentError error;
        if (!loader.BuildScene(document, scene, error) && error.ToString().empty()) std::abort();
    }
    // As a template: one root, built whole or not at all.
    {
        engine::Scene scene("templates", -1);
        engine::ContentError error;
        const engine::GameObject* root = loader.LoadTemplate(document, scene, error);
        if (!root && error.ToString().empty()) std::abort();
        if (!root && !scene.objects().empty()) std::abort();
    }
    return 0;
}
