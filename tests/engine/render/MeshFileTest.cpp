#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/MeshFile.h"
#include "engine/render/ModelLibrary.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A .glb container around `json` and a binary chunk, as any glTF writer lays it out.
std::string Glb(std::string json, std::string bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out;
    auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    out += "glTF";
    u32(2);
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    u32(static_cast<std::uint32_t>(json.size()));
    u32(0x4E4F534Au);
    out += json;
    if (!bin.empty()) {
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942u);
        out += bin;
    }
    return out;
}

template <class T>
void Append(std::string& bin, std::initializer_list<T> values) {
    for (T v : values) bin.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One triangle as a 3D tool exports it: glTF's right-handed space, a material's base colour
// and no vertex colours, texture rows from the top, a moved node, 16-bit indices.
struct ToolTriangle {
    std::string bin;
    std::string json;
    explicit ToolTriangle(std::string extraAccessor = {}, int indexCount = 3, const char* uri = nullptr) {
        Append<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});   // positions: 36 bytes
        Append<float>(bin, {0, 0, 2, 0, 0, 2, 0, 0, 2});   // normals (not unit): 36 bytes
        Append<float>(bin, {0, 0, 1, 0, 0, 0.25f});        // texture coordinates: 24 bytes
        Append<std::uint16_t>(bin, {0, 1, 2, 0});          // indices: 6 bytes and padding
        json = std::string(R"({"asset":{"version":"2.0","generator":"a modelling tool"},"scene":0,
          "scenes":[{"nodes":[0]}],"nodes":[{"name":"Root","children":[1]},{"mesh":0,"translation":[0,0,5]}],
          "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}}],
          "meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0}]}],
          "buffers":[{"byteLength":104)") +
               (uri ? std::string(R"(,"uri":")") + uri + "\"" : "") + R"(}],
          "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
                         {"buffer":0,"byteOffset":72,"byteLength":24},{"buffer":0,"byteOffset":96,"byteLength":8}],
          "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                       {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},
                       {"bufferView":2,"componentType":5126,"count":3,"type":"VEC2"},
                       {"bufferView":3,"componentType":5123,"count":)" +
               std::to_string(indexCount) + R"(,"type":"SCALAR"})" + extraAccessor + "]}";
    }
    std::string bytes() const { return Glb(json, bin); }
};

TEST(MeshFileTest, AModelFromA3dToolReadsInTheEnginesSpace) {
    std::string error;
    const auto mesh = MeshFile::Parse(ToolTriangle().bytes(), "tri", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->name, "tri");
    ASSERT_EQ(mesh->vertices.size(), 3u);
    // x mirrored, the node's move applied.
    EXPECT_EQ(mesh->vertices[0], Vec3(0, 0, 5));
    EXPECT_EQ(mesh->vertices[1], Vec3(-1, 0, 5));
    EXPECT_EQ(mesh->vertices[2], Vec3(0, 1, 5));
    EXPECT_EQ(mesh->normals[2], Vec3(0, 0, 1));  // normalised
    // No vertex colours: the material's base colour.
    EXPECT_EQ(mesh->colors[1], Color(1, 0, 0, 1));
    // Rows from the bottom.
    EXPECT_EQ(mesh->uv[1], Vec2(1, 1));
    EXPECT_EQ(mesh->uv[2], Vec2(0, 0.75f));
    // The winding turned with the mirror: the face still points out along the normal.
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 2, 1}));
    const Vec3 face = glm::cross(mesh->vertices[2] - mesh->vertices[0], mesh->vertices[1] - mesh->vertices[0]);
    EXPECT_GT(glm::dot(face, mesh->normals[0]), 0.0f);
    EXPECT_EQ(mesh->bounds().max(), Vec3(0, 1, 5));
    EXPECT_TRUE(mesh->Validate(error)) << error;
}

// With texture coordinates and without: positions, normals and colours come back bit for bit
// once kept to four decimals, and the bytes are a fixed point.
TEST(MeshFileTest, WhatItWritesReadsBackTheSame) {
    for (const bool withUv : {false, true}) {
        SCOPED_TRACE(withUv ? "texture coordinates" : "none");
        Mesh box = Mesh::BuildPrimitive(PrimitiveType::Box);
        box.colors.assign(box.vertices.size(), Color(0.2f, 0.4f, 0.6f, 1.0f));
        box.uv.clear();
        if (withUv)
            for (std::size_t i = 0; i < box.vertices.size(); ++i) box.uv.emplace_back(0.125f * static_cast<float>(i % 8), 0.75f);
        box.vertices[0].x = 0.123456f;
        box.name = "box";
        const std::string bytes = MeshFile::Write(box);
        EXPECT_EQ(bytes.rfind("glTF", 0), 0u);
        std::string error;
        const auto back = MeshFile::Parse(bytes, "box", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->indices, box.indices);
        ASSERT_EQ(back->vertices.size(), box.vertices.size());
        ASSERT_EQ(back->uv.size(), box.uv.size());
        EXPECT_EQ(back->vertices[0].x, 0.1235f);  // as the text "0.1235" reads
        for (std::size_t i = 1; i < box.vertices.size(); ++i) {
            EXPECT_EQ(back->vertices[i], box.vertices[i]);
            EXPECT_NEAR(back->colors[i].b, 0.6f, 1.0f / 255);
            if (withUv) {
                EXPECT_NEAR(glm::length(back->uv[i] - box.uv[i]), 0.0f, 1e-6f);
            }
        }
        EXPECT_EQ(MeshFile::Write(*back), bytes);
    }
}

// A mesh with no normals or colours is written as up and white.
TEST(MeshFileTest, MissingNormalsAndColoursAreWrittenAsUpAndWhite) {
    Mesh tri;
    tri.vertices = {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0)};
    tri.indices = {0, 1, 2};
    std::string error;
    const auto back = MeshFile::Parse(MeshFile::Write(tri), "tri", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->normals[1], Vec3(0, 1, 0));
    EXPECT_EQ(back->colors[2], Color(1.0f));
    EXPECT_TRUE(back->uv.empty());
}

// Each bad file is refused with why, never read half-way.
TEST(MeshFileTest, BadFilesAreRefused) {
    const std::string big(MeshFile::kMaxBytes + 1, ' ');
    const std::string good = ToolTriangle().bytes();
    // A 16-bit index past the end of its view.
    const std::string longIndices = ToolTriangle({}, 6).bytes();
    // An index naming a fourth vertex.
    ToolTriangle badIndex;
    std::memcpy(badIndex.bin.data() + 96 + 4, "\x03\x00", 2);
    ToolTriangle nanPosition;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(nanPosition.bin.data() + 4, &nan, 4);
    ToolTriangle farPosition;
    const float far = 1e9f;
    std::memcpy(farPosition.bin.data(), &far, 4);
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "not a glTF binary model"},
        {"model-mesh 1\nvertices 0\ntriangles 0\n", "not a glTF binary model"},
        {good.substr(0, good.size() - 20), "not a readable glTF binary model"},
        {Glb("{not json", ""), "not a readable glTF binary model"},
        {longIndices, "the indices are not whole numbers inside the file"},
        {badIndex.bytes(), "a triangle names a vertex the primitive does not have"},
        {nanPosition.bytes(), "the positions are not three finite floats"},
        {farPosition.bytes(), "farther than 10000 from the origin"},
        {Glb(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[]}]})", ""), "no triangles"},
        {Glb(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":4}]})", ""), "a node refers to no mesh"},
        {big, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(MeshFile::Parse(c.bytes, "bad", error));
        EXPECT_NE(error.find("model 'bad'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A model file is read on its own: a buffer naming a file beside it (or anywhere) is refused,
// and nothing is opened.
TEST(MeshFileTest, ABufferInAnotherFileIsRefused) {
    testing_support::TempDir dir;
    ToolTriangle outside({}, 3, "../../outside.bin");
    std::ofstream(dir.path() / "outside.bin", std::ios::binary) << outside.bin;
    std::string error;
    EXPECT_FALSE(MeshFile::Parse(Glb(outside.json, ""), "bad", error));
    EXPECT_NE(error.find("model 'bad'"), std::string::npos) << error;
}

TEST(ModelLibraryTest, NamesModelsByTheirPathAndRefusesAFolderWithABadFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Forms" / "Thor");
    std::ofstream(dir.path() / "Forms" / "Thor" / "Body.glb", std::ios::binary) << ToolTriangle().bytes();
    std::ofstream(dir.path() / "notes.txt") << "not a model";
    ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(dir.path(), error)) << error;
    EXPECT_EQ(library.count(), 1);
    ASSERT_NE(library.Find("Forms/Thor/Body"), nullptr);
    EXPECT_EQ(library.Find("Forms/Thor/Body")->name, "Forms/Thor/Body");
    EXPECT_EQ(library.Find("Forms/Thor"), nullptr);

    std::ofstream(dir.path() / "Broken.glb") << "glTF";
    ModelLibrary refused;
    EXPECT_FALSE(refused.LoadFolder(dir.path(), error));
    EXPECT_NE(error.find("model 'Broken': not a glTF binary model"), std::string::npos) << error;
    EXPECT_EQ(refused.count(), 0);

    ModelLibrary none;
    EXPECT_TRUE(none.LoadFolder(dir.path() / "missing", error));
    EXPECT_EQ(none.count(), 0);
}

}  // namespace
