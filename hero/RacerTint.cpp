/*
 * Recolours the plain figure by vertex colour: a vertex that matches one of the known skin, hair,
 * trouser or suit colours takes the chosen look's colour instead. The look comes from a fixed
 * table, by an index wrapped round its length. Apply gives each part a changed copy of its mesh,
 * so other users of the shared mesh keep theirs.
 */
#include "hero/RacerTint.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

engine::Color Rgb(unsigned rgb) {
    return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

// The plain model's own colours (tools/modelgen's plain figure) and the shirt's white, which
// its body texture colours.
const engine::Color kSkin = Rgb(0xF2C9A0);
const engine::Color kHair = Rgb(0x5D4037);
const engine::Color kTrousers = Rgb(0x37474F);
const engine::Color kSuit = Rgb(0xFFFFFF);

// The tolerance is a little over two 8-bit steps (1/255 is about 0.0039), so rounded colours still
// match; alpha is not compared.
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

const std::array<RacerTint::Look, RacerTint::kLooks> kLookList = {{
    {Rgb(0xF4F1E8), Rgb(0x5D6D7E), Rgb(0x2B2B2B), Rgb(0xC68642)},
    {Rgb(0xF7B2C0), Rgb(0x3E4A61), Rgb(0xE6B655), Rgb(0xF2C9A0)},
    {Rgb(0xFFE3A0), Rgb(0x4E5B31), Rgb(0x8D4A2F), Rgb(0x8D5524)},
    {Rgb(0xBFE6D8), Rgb(0x6B4F3A), Rgb(0x1F1F1F), Rgb(0xE0AC69)},
    {Rgb(0xDCCBF2), Rgb(0x2F3B4C), Rgb(0xB5651D), Rgb(0xFFDBAC)},
    {Rgb(0xFFC2A1), Rgb(0x455A64), Rgb(0x4A342A), Rgb(0xA86B3C)},
}};

}  // namespace

const RacerTint::Look& RacerTint::LookAt(int index) {
    // The remainder keeps the sign of index, so it is lifted and wrapped again: -1 gives -1, then
    // 5; 7 gives 1.
    const int i = ((index % kLooks) + kLooks) % kLooks;
    return kLookList[static_cast<std::size_t>(i)];
}

void RacerTint::Apply(engine::GameObject& plainModel, int index) {
    const Look& look = LookAt(index);
    std::vector<engine::MeshRenderer*> parts;
    plainModel.GetComponentsInChildren(parts, true);
    for (engine::MeshRenderer* part : parts) {
        if (!part->mesh) continue;
        auto dressed = std::make_shared<engine::Mesh>(*part->mesh);
        // Has to be read before the uv is cleared below. White counts as shirt only on a textured
        // part; white elsewhere stays white.
        const bool suited = !dressed->uv.empty();
        for (engine::Color& c : dressed->colors) {
            const float alpha = c.a;
            if (Near(c, kSkin)) c = look.skin;
            else if (Near(c, kHair)) c = look.hair;
            else if (Near(c, kTrousers)) c = look.trousers;
            else if (suited && Near(c, kSuit)) c = look.shirt;
            // The looks' colours all have alpha 1, so the vertex's own alpha is put back.
            c.a = alpha;
        }
        // Drawn in its own colours: the body texture would paint the default shirt over it.
        dressed->uv.clear();
        part->mesh = std::move(dressed);
    }
}
