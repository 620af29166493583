/*
 * Dresses a five-part model loaded from the source content in one of RacerTint's looks and checks
 * which vertex colours come out. Colours are gathered across all the child renderers into a set of
 * 8-bit triples, so vertex order and repeats play no part. The second test only reads the table of
 * looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "hero/RacerTint.h"

namespace {

// Adding a half before the cast rounds to the nearest step instead of truncating: a channel held
// as 50.9999 / 255 gives 51, not 50, so tiny float errors don't split equal colours.
std::tuple<int, int, int> Key(const engine::Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

// The shipped plain model's five parts, each on a renderer of its own under one object.
class RacerTintTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here or in the loop below makes gtest skip the test body, so no test
        // runs on a half-built model.
        ASSERT_TRUE(models.LoadFolder(std::filesystem::path(ICONRUSH_SOURCE_CONTENT) / "models", error)) << error;
        for (const char* part : {"Body", "ArmL", "ArmR", "LegL", "LegR"}) {
            auto mesh = models.Find(std::string("Forms/Human/") + part);
            ASSERT_TRUE(mesh) << part;
            scene.CreateObject(part, &plain.transform()).AddComponent<engine::MeshRenderer>(mesh);
        }
    }
    std::set<std::tuple<int, int, int>> Colours() const {
        std::set<std::tuple<int, int, int>> out;
        std::vector<engine::MeshRenderer*> parts;
        plain.GetComponentsInChildren(parts, true);
        for (const engine::MeshRenderer* part : parts)
            for (const engine::Color& c : part->mesh->colors) out.insert(Key(c));
        return out;
    }

    engine::ModelLibrary models;
    engine::Engine engine;
    // Declaration order matters: the scene comes from the engine and the object from the scene,
    // each initialised in turn.
    engine::Scene& scene = engine.scenes().CreateScene("level");
    engine::GameObject& plain = scene.CreateObject("Human");
};

TEST_F(RacerTintTest, EachLookDressesShirtTrousersHairAndSkinAndDropsTheTexture) {
    const auto before = Colours();
    RacerTint::Apply(plain, 2);
    const auto after = Colours();
    const RacerTint::Look& look = RacerTint::LookAt(2);
    for (const engine::Color& c : {look.shirt, look.trousers, look.hair, look.skin})
        EXPECT_TRUE(after.count(Key(c))) << "a colour of the look is missing";
    EXPECT_NE(before, after);
    std::vector<engine::MeshRenderer*> parts;
    plain.GetComponentsInChildren(parts, true);
    for (const engine::MeshRenderer* part : parts) EXPECT_TRUE(part->mesh->uv.empty());
}

TEST_F(RacerTintTest, LooksDifferFromOneAnotherAndGoRound) {
    std::set<std::tuple<int, int, int>> shirts;
    for (int i = 0; i < RacerTint::kLooks; ++i) shirts.insert(Key(RacerTint::LookAt(i).shirt));
    EXPECT_EQ(shirts.size(), static_cast<std::size_t>(RacerTint::kLooks));
    // Indices wrap both ways: one past kLooks is look 1, and -1 is the last look, which a bare C++
    // remainder would leave negative.
    EXPECT_EQ(Key(RacerTint::LookAt(RacerTint::kLooks + 1).shirt), Key(RacerTint::LookAt(1).shirt));
    EXPECT_EQ(Key(RacerTint::LookAt(-1).shirt), Key(RacerTint::LookAt(RacerTint::kLooks - 1).shirt));
}

}  // namespace
