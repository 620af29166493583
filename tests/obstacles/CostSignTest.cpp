/*
 * Measures the sign colours numerically, then checks that Paint puts them on a sign. The colour
 * test needs no scene, as it compares PlateColour and RimColour through the two contrast helpers.
 * The paint test builds a sign with plate and rim children and reads back the colour each renderer
 * resolves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/CostSign.h"

namespace {

// WCAG relative luminance and contrast, as the art direction measures a plate against its text.
float Luminance(const engine::Color& c) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it; the weights
    // below apply to linear light only.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker makes the argument order irrelevant, and the 0.05 keeps black from
    // dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

constexpr typeTrap kKinds[] = {typeTrap::Water, typeTrap::Abyss, typeTrap::Wall, typeTrap::HighWall};

TEST(CostSignTest, TheWhiteCostReadsOnEveryKindsPlateAndTheKindsDiffer) {
    std::set<std::tuple<int, int, int>> plates;
    for (const typeTrap kind : kKinds) {
        const engine::Color plate = CostSign::PlateColour(kind);
        // Against white, 4.5 caps the plate's luminance at 1.05 / 4.5 - 0.05, about 0.18.
        EXPECT_GE(Contrast(plate, engine::Color(1.0f)), 4.5f) << static_cast<int>(kind);
        plates.insert({static_cast<int>(plate.r * 255), static_cast<int>(plate.g * 255), static_cast<int>(plate.b * 255)});
    }
    // The set merges equal plates, so four entries mean no two kinds share one; a kind added to
    // kKinds changes this count.
    EXPECT_EQ(plates.size(), 4u);
    // The water is blue, the wall red-orange, the abyss near-black violet with a pale rim.
    const engine::Color water = CostSign::PlateColour(typeTrap::Water), wall = CostSign::PlateColour(typeTrap::Wall);
    EXPECT_GT(water.b, water.r);
    EXPECT_GT(wall.r, wall.b);
    EXPECT_LT(Luminance(CostSign::PlateColour(typeTrap::Abyss)), 0.03f);
    // With the plate at luminance 0.03, the rim would have to exceed 4.5 * 0.08 - 0.05 = 0.31.
    EXPECT_GT(Contrast(CostSign::RimColour(typeTrap::Abyss), CostSign::PlateColour(typeTrap::Abyss)), 4.5f);
}

TEST(CostSignTest, PaintColoursThePlateAndTheRimAndLeavesABareSignAlone) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    engine::GameObject& sign = scene.CreateObject("Text_Tru");
    auto& plate = scene.CreateObject("Plate", &sign.transform()).AddComponent<engine::MeshRenderer>();
    auto& rim = scene.CreateObject("Rim", &sign.transform()).AddComponent<engine::MeshRenderer>();
    CostSign::Paint(sign, typeTrap::Wall);
    EXPECT_EQ(plate.ResolveColor(engine::Material::kColorId), CostSign::PlateColour(typeTrap::Wall));
    EXPECT_EQ(rim.ResolveColor(engine::Material::kColorId), CostSign::RimColour(typeTrap::Wall));
    engine::GameObject& bare = scene.CreateObject("Bare");
    CostSign::Paint(bare, typeTrap::Water);  // nothing to paint: no crash, nothing made
    EXPECT_EQ(bare.transform().childCount(), 0);
}

}  // namespace
