/*
 * Builds one process-wide set of registry, scene list, catalogues and templates from the folder
 * ICONRUSH_FUZZ_CONTENT names, and aborts with the loader's message when a part does not load.
 * Harnesses reach it through Get, and ResetTuning undoes what a run changed in the tuning data.
 */
#include "fuzz/support/ShippedContent.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/RegisterAllComponents.h"
#include "data/GameContent.h"
#include "engine/core/Log.h"

namespace {

[[noreturn]] void Stop(const std::string& message) {
    std::cerr << "fuzz: the shipped content does not load: " << message << "\n";
    std::abort();
}

}  // namespace

ShippedContent& ShippedContent::Get() {
    static ShippedContent content;
    return content;
}

ShippedContent::ShippedContent() : root_(ICONRUSH_FUZZ_CONTENT) {
    // Refused inputs log an error each; at thousands a second that is all the output would hold.
    engine::Log::SetEnabled(false);
    RegisterAllComponents(registry_);
    engine::ContentError error;
    if (!engine::SceneList::Load(root_, scenes_, error)) Stop(error.ToString());
    CatalogueError catalogueError;
    std::optional<Catalogues> loaded = Catalogues::Load(root_ / "catalogues", catalogueError);
    if (!loaded) Stop(catalogueError.ToString());
    catalogues_ = std::move(*loaded);
    // A copy by value, taken before any level can run; ResetTuning assigns it back into the same
    // object, so pointers to that object stay valid.
    shippedTuning_ = *catalogues_.dataGame;
    templates_ = std::make_unique<engine::TemplateLibrary>(registry_);
    GameContent::Set(&catalogues_, templates_.get(), scenes_.count());
    if (!templates_->LoadFolder(root_ / "templates", error)) Stop(error.ToString());
}

void ShippedContent::ResetTuning() { *catalogues_.dataGame = shippedTuning_; }
