#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplifier.h"

using namespace engine;

namespace {

// A round shape of many triangles keeps its size and outward faces with far fewer of them.
TEST(MeshSimplifierTest, ASphereBecomesFewerOutwardFacingTriangles) {
    const Mesh sphere = Mesh::BuildPrimitive(PrimitiveType::Sphere);
    const Mesh coarse = MeshSimplifier::Simplify(sphere, sphere.triangleCount() / 4, 0.25f);
    std::string error;
    ASSERT_TRUE(coarse.Validate(error)) << error;
    EXPECT_GT(coarse.triangleCount(), 8);
    EXPECT_LT(coarse.triangleCount() * 4, sphere.triangleCount());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(coarse.bounds().size()[axis], 1.0f + 1e-4f);
        EXPECT_GT(coarse.bounds().size()[axis], 0.6f);
    }
    for (std::size_t i = 0; i < coarse.indices.size(); i += 3) {
        const Vec3 a = coarse.vertices[coarse.indices[i]], b = coarse.vertices[coarse.indices[i + 1]],
                   c = coarse.vertices[coarse.indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(face, a + b + c), 0.0f);  // the centre is at the origin
        EXPECT_NEAR(glm::length(coarse.normals[coarse.indices[i]]), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(coarse.normals[coarse.indices[i]], face), 0.0f);
    }
}

// A thin two-coloured slab (a coin: one colour in front, another behind) keeps both faces
// and their colours: the thin axis is measured on its own.
TEST(MeshSimplifierTest, BothFacesOfAThinPartKeepTheirColours) {
    Mesh slab = Mesh::BuildPrimitive(PrimitiveType::Sphere);
    for (Vec3& v : slab.vertices) v.z *= 0.05f;
    slab.colors.resize(slab.vertices.size());
    for (std::size_t i = 0; i < slab.vertices.size(); ++i)
        slab.colors[i] = slab.vertices[i].z < 0.0f ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
    slab.RecalculateBounds();
    const Mesh coarse = MeshSimplifier::Simplify(slab, slab.triangleCount() / 4, 0.25f);
    ASSERT_EQ(coarse.colors.size(), coarse.vertices.size());
    int front = 0, back = 0;
    for (std::size_t i = 0; i < coarse.indices.size(); i += 3) {
        const Vec3 n = coarse.normals[coarse.indices[i]];
        const Color c = coarse.colors[coarse.indices[i]];
        if (n.z < -0.9f && c.r > 0.5f) ++front;
        if (n.z > 0.9f && c.b > 0.5f) ++back;
    }
    EXPECT_GT(front, 0);
    EXPECT_GT(back, 0);
}

// Every corner of the twin is a corner of the mesh, with its colour and texture coordinates;
// nothing to keep gives an empty twin.
TEST(MeshSimplifierTest, CornersKeepTheirColoursAndNothingLeftIsEmpty) {
    Mesh sphere = Mesh::BuildPrimitive(PrimitiveType::Sphere);
    sphere.colors.resize(sphere.vertices.size());
    for (std::size_t i = 0; i < sphere.vertices.size(); ++i)
        sphere.colors[i] = Color(sphere.vertices[i].x > 0 ? 1.0f : 0.0f, 0.5f, static_cast<float>(i % 7) / 7.0f, 1.0f);
    const Mesh coarse = MeshSimplifier::Simplify(sphere, sphere.triangleCount() / 4, 0.25f);
    ASSERT_GT(coarse.triangleCount(), 0);
    ASSERT_EQ(coarse.uv.size(), coarse.vertices.size());
    for (std::size_t k = 0; k < coarse.vertices.size(); ++k) {
        bool found = false;
        for (std::size_t i = 0; i < sphere.vertices.size() && !found; ++i)
            found = sphere.vertices[i] == coarse.vertices[k] && sphere.colors[i] == coarse.colors[k] &&
                    sphere.uv[i] == coarse.uv[k];
        EXPECT_TRUE(found) << k;
    }

    Mesh flat;
    flat.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    flat.indices = {0, 1, 2};
    flat.RecalculateBounds();
    EXPECT_EQ(MeshSimplifier::Simplify(flat, 1, 0.25f).triangleCount(), 0);
    EXPECT_EQ(MeshSimplifier::Simplify(Mesh(), 1, 0.25f).triangleCount(), 0);
}

}  // namespace
