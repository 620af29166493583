#include <filesystem>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ModelLibrary.h"
#include "tests/support/Regeneration.h"
#include "tools/modelgen/Models.h"

namespace {

const char* const kForms[] = {"Human", "Aqua_Man", "Bat_Man", "Back_Panther", "Doctor_Strange", "Frozen_Man", "Hulk",
                              "Iron_Man", "King_Shark", "Thor", "Rock_Man", "Spider_Man", "Super_Man"};

// The committed models are exactly what the generator writes: edit the generator and rerun
// `modelgen --out content`, never the files.
TEST(ModelgenTest, CommittedModelsAreWhatTheGeneratorWrites) {
    for (const std::string& difference :
         testing_support::RegenerationDifferences(MODELGEN_BINARY, ICONRUSH_SOURCE_CONTENT, "models"))
        ADD_FAILURE() << difference;
}

TEST(ModelgenTest, UsageErrors) {
    EXPECT_EQ(testing_support::RunTool({MODELGEN_BINARY}), 2);
    EXPECT_EQ(testing_support::RunTool({MODELGEN_BINARY, "--bogus", "x"}), 2);
}

TEST(ModelgenTest, TheCommittedModelsLoad) {
    engine::ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(std::filesystem::path(ICONRUSH_SOURCE_CONTENT) / "models", error)) << error;
    EXPECT_EQ(library.count(), static_cast<int>(modelgen::Models::All().size()));
}

// Low-poly and well formed; every figure has its five parts, hanging from its joints.
TEST(ModelgenTest, ModelsAreSmallAndWellFormed) {
    const auto models = modelgen::Models::All();
    for (const auto& [name, mesh] : models) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(mesh.Validate(error)) << error;
        EXPECT_GT(mesh.triangleCount(), 0);
        EXPECT_LE(mesh.triangleCount(), 2500);
        EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
        // Every triangle winds the way the renderer culls (cross(b − a, c − a) along its normal),
        // and the solids close round a positive volume: nothing is drawn inside out.
        float volume = 0.0f;
        int inverted = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& c = mesh.vertices[mesh.indices[i + 2]];
            if (glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]) < 0.0f) ++inverted;
            volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        }
        EXPECT_EQ(inverted, 0);
        EXPECT_GT(volume, 0.0f);
    }
    std::vector<std::string> figures;
    for (const char* form : kForms) figures.push_back(std::string("Forms/") + form);
    for (const char* look : {"Brute", "Golem", "Robot"}) figures.push_back(std::string("Boss/") + look);
    for (const std::string& figure : figures)
        for (const char* part : {"Body", "ArmL", "ArmR", "LegL", "LegR"}) {
            SCOPED_TRACE(figure + "/" + part);
            const auto it = models.find(figure + "/" + part);
            ASSERT_NE(it, models.end());
            if (std::string(part) != "Body") {
                // A limb starts at its joint and hangs below it.
                EXPECT_LT(it->second.bounds().max().y, 0.6f);
                EXPECT_LT(it->second.bounds().min().y, -0.4f);
            }
        }
}

// Forms are told apart at a glance: no two share their body's set of colours or its outline.
TEST(ModelgenTest, EveryFormLooksDifferent) {
    const auto models = modelgen::Models::All();
    std::set<std::set<std::uint32_t>> palettes;
    std::set<std::string> outlines;
    for (const char* form : kForms) {
        const engine::Mesh& body = models.at(std::string("Forms/") + form + "/Body");
        std::set<std::uint32_t> palette;
        for (const auto& c : body.colors)
            palette.insert(static_cast<std::uint32_t>(c.r * 255) << 16 | static_cast<std::uint32_t>(c.g * 255) << 8 |
                           static_cast<std::uint32_t>(c.b * 255));
        EXPECT_TRUE(palettes.insert(palette).second) << form << " has another form's colours";
        const auto size = body.bounds().size();
        EXPECT_TRUE(outlines.insert(std::to_string(static_cast<int>(size.x * 100)) + "x" +
                                    std::to_string(static_cast<int>(size.y * 100)) + "x" +
                                    std::to_string(static_cast<int>(size.z * 100)) + "/" +
                                    std::to_string(body.triangleCount()))
                        .second)
            << form << " has another form's outline";
    }
    for (int k = 1; k < 13; ++k) EXPECT_TRUE(models.count(std::string("Icons/") + kForms[k])) << kForms[k];
}

}  // namespace
