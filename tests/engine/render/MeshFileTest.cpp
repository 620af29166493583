/*
 * Checks the text format for meshes and the library that loads a folder of them. MeshFile::Parse
 * returns a mesh, or nothing together with an error that names the model, and MeshFile::Write
 * produces text that parses back to the same mesh within rounding. ModelLibrary::LoadFolder passes
 * the model files below a folder through the same parser, names each by its relative path, and
 * keeps none if one is bad.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/MeshFile.h"
#include "engine/render/ModelLibrary.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

constexpr const char* kTriangle =
    "model-mesh 1\n"
    "vertices 3\n"
    "0 0 0 0 0 -1 FF0000\n"
    "1 0 0 0 0 -1 00FF00\n"
    "0 1 0 0 0 -2 0000ff\n"
    "triangles 1\n"
    "0 1 2\n";

TEST(MeshFileTest, ReadsPositionsNormalsColoursAndTriangles) {
    std::string error;
    const auto mesh = MeshFile::Parse(kTriangle, "tri", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->name, "tri");
    ASSERT_EQ(mesh->vertices.size(), 3u);
    EXPECT_EQ(mesh->vertices[1], Vec3(1, 0, 0));
    EXPECT_EQ(mesh->normals[2], Vec3(0, 0, -1));  // normalised
    EXPECT_EQ(mesh->colors[0], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh->colors[2], Color(0, 0, 1, 1));
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->bounds().max(), Vec3(1, 1, 0));
    EXPECT_TRUE(mesh->Validate(error)) << error;
}

// With texture coordinates (version 2) and without (version 1).
TEST(MeshFileTest, WhatItWritesReadsBackTheSame) {
    for (const bool withUv : {false, true}) {
        SCOPED_TRACE(withUv ? "texture coordinates" : "none");
        Mesh box = Mesh::BuildPrimitive(PrimitiveType::Box);
        // These channels fall on whole bytes (0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153),
        // so RRGGBB can hold them; the check below still allows one step of 1/255.
        box.colors.assign(box.vertices.size(), Color(0.2f, 0.4f, 0.6f, 1.0f));
        box.uv.clear();
        // Eighths are exact in binary and short in decimal: vertex 11 gets 0.125 * 3 = 0.375. The
        // pattern repeats every eight vertices and stays below 1.
        if (withUv)
            for (std::size_t i = 0; i < box.vertices.size(); ++i) box.uv.emplace_back(0.125f * static_cast<float>(i % 8), 0.75f);
        const std::string text = MeshFile::Write(box);
        // With a start position of 0, rfind can match only at the very beginning, so this means
        // "starts with". The writer picks version 2 only when the mesh has texture coordinates.
        EXPECT_EQ(text.rfind(withUv ? "model-mesh 2\n" : "model-mesh 1\n", 0), 0u);
        std::string error;
        const auto back = MeshFile::Parse(text, "box", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->indices, box.indices);
        ASSERT_EQ(back->vertices.size(), box.vertices.size());
        // For version 1 both sizes are 0, so the reader must not fill in coordinates the file
        // lacks.
        ASSERT_EQ(back->uv.size(), box.uv.size());
        for (std::size_t i = 0; i < box.vertices.size(); ++i) {
            EXPECT_NEAR(glm::length(back->vertices[i] - box.vertices[i]), 0.0f, 1e-4f);
            EXPECT_NEAR(back->colors[i].b, 0.6f, 1.0f / 255);
            if (withUv) {
                EXPECT_NEAR(glm::length(back->uv[i] - box.uv[i]), 0.0f, 1e-4f);
            }
        }
        EXPECT_EQ(MeshFile::Write(*back), text);  // a fixed point: the same bytes every time
        // A tiny negative number rounded to a few decimals would print as a signed zero; the
        // writer must drop that sign.
        EXPECT_EQ(text.find("-0.0000"), std::string::npos);
    }
}

// Each bad file is refused with the line at fault, never read half-way.
TEST(MeshFileTest, BadFilesAreRefusedWithTheLineAtFault) {
    // One byte over the limit. The expected message for this text has no line number.
    const std::string big(MeshFile::kMaxBytes + 1, ' ');
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "line 0: not a model file"},
        {"solid cube\n", "line 1: not a model file"},
        {"model-mesh 1\n", "line 1: the file ends before \"vertices\""},
        {"model-mesh 1\nverts 3\n", "line 2: expected \"vertices N\""},
        {"model-mesh 1\nvertices -1\n", "line 2: the vertices count must be a whole number up to 65536"},
        {"model-mesh 1\nvertices 99999999999999999999\n", "line 2: the vertices count"},
        {"model-mesh 1\nvertices 70000\n", "line 2: the vertices count"},
        {"model-mesh 1\nvertices 2\n0 0 0 0 1 0 FFFFFF\n", "line 3: the file ends after 1 of 2 vertices"},
        {"model-mesh 1\nvertices 1\n0 0 0 0 1 FFFFFF\n", "line 3: a vertex needs six finite numbers"},
        {"model-mesh 1\nvertices 1\n0 nan 0 0 1 0 FFFFFF\n", "line 3: a vertex needs six finite numbers"},
        {"model-mesh 1\nvertices 1\n0 inf 0 0 1 0 FFFFFF\n", "line 3: a vertex needs six finite numbers"},
        {"model-mesh 1\nvertices 1\n1e9 0 0 0 1 0 FFFFFF\n", "line 3: a vertex needs six finite numbers"},
        {"model-mesh 3\n", "line 1: unknown model file version"},
        {"model-mesh 2\nvertices 1\n0 0 0 0 1 0 FFFFFF\n", "line 3: a vertex of version 2 has two finite texture coordinates"},
        {"model-mesh 2\nvertices 1\n0 0 0 0 1 0 0.5 nan FFFFFF\n", "line 3: a vertex of version 2 has two finite"},
        {"model-mesh 1\nvertices 1\n0 0 0 0 1 0 red\n", "line 3: a vertex ends with its colour as RRGGBB"},
        {"model-mesh 1\nvertices 1\n0 0 0 0 1 0 FFFFFF 1\n", "line 3: a vertex ends with its colour"},
        {"model-mesh 1\nvertices 1\n0 0 0 0 1 0 FFFFFF\n", "line 3: the file ends before \"triangles\""},
        {"model-mesh 1\nvertices 3\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\ntriangles 1\n0 1 3\n",
         "line 7: a triangle needs three vertex indices from 0 to 2"},
        {"model-mesh 1\nvertices 3\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\ntriangles 1\n0 1\n",
         "line 7: a triangle needs three vertex indices"},
        {"model-mesh 1\nvertices 3\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\n0 0 0 0 1 0 FFFFFF\ntriangles 1\n0 1 2 0\n",
         "line 7: a triangle has exactly three indices"},
        {"model-mesh 1\nvertices 0\ntriangles 1\n0 0 0\n", "line 4: a triangle needs three vertex indices"},
        {"model-mesh 1\nvertices 0\ntriangles 2\n", "line 3: the file ends after 0 of 2 triangles"},
        {std::string(kTriangle) + "extra\n", "line 8: text after the last triangle"},
        {big, "larger than"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters so that the oversized text doesn't flood the output of a failure.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_FALSE(MeshFile::Parse(c.text, "bad", error));
        EXPECT_NE(error.find("model 'bad'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MeshFileTest, AnEmptyModelAndWindowsLineEndsRead) {
    std::string error;
    // A model without vertices is valid, so callers must tell a refused file by the missing result
    // and not by an empty mesh.
    EXPECT_TRUE(MeshFile::Parse("model-mesh 1\nvertices 0\ntriangles 0\n", "empty", error)) << error;
    std::string crlf;
    // Turns each line end into "\r\n". The parser must not take the carriage return as part of a
    // colour or of the last index on a line.
    for (char c : std::string(kTriangle)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(MeshFile::Parse(crlf, "crlf", error)) << error;
}

TEST(ModelLibraryTest, NamesModelsByTheirPathAndRefusesAFolderWithABadFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Forms" / "Thor");
    // The unnamed stream is destroyed at the end of the statement, which closes the file and
    // writes it out before the library reads it.
    std::ofstream(dir.path() / "Forms" / "Thor" / "Body.mesh") << kTriangle;
    std::ofstream(dir.path() / "notes.txt") << "not a model";
    ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(dir.path(), error)) << error;
    EXPECT_EQ(library.count(), 1);
    // The name uses forward slashes and leaves out the extension. The text file isn't counted, and
    // a folder's own path finds nothing.
    ASSERT_NE(library.Find("Forms/Thor/Body"), nullptr);
    EXPECT_EQ(library.Find("Forms/Thor/Body")->name, "Forms/Thor/Body");
    EXPECT_EQ(library.Find("Forms/Thor"), nullptr);

    std::ofstream(dir.path() / "Broken.mesh") << "model-mesh 1\nvertices 1\n";
    ModelLibrary refused;
    EXPECT_FALSE(refused.LoadFolder(dir.path(), error));
    EXPECT_NE(error.find("model 'Broken': line 2: the file ends"), std::string::npos) << error;
    // The good model from before is still in the folder, yet nothing is kept: loading is all or
    // nothing.
    EXPECT_EQ(refused.count(), 0);

    ModelLibrary none;
    // A folder that doesn't exist counts as success with no models, so the return value alone
    // doesn't reveal a mistyped path.
    EXPECT_TRUE(none.LoadFolder(dir.path() / "missing", error));
    EXPECT_EQ(none.count(), 0);
}

}  // namespace
