/*
 * Builds label strings in place and lists the text with the render system while it is enabled.
 */
#include "engine/render/TextMesh.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TextMesh::SetText(std::string_view prefix, int number) {
    // The longest 32-bit value, "-2147483648", takes 11 characters, so the conversion cannot run
    // out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text_.assign(prefix.data(), prefix.size());
    text_.append(digits, static_cast<std::size_t>(end - digits));
}

void TextMesh::OnEnable() { Engine::Get().System<RenderSystem>().Register(*this); }

void TextMesh::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
