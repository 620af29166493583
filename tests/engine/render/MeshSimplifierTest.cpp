#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplifier.h"

using namespace engine;

namespace {

// A round shape of many triangles keeps its size and outward faces with far fewer of them.
TEST(MeshSimplifierTest, ASphereBecomesFewerOutwardFacingTriangles) {
    const Mesh sphere = Mesh::BuildPrimitive(PrimitiveType::Sphere);
    const Mesh coarse = MeshSimplifier::Cluster(sphere, 4);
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
// and their colours: the thin axis is cut as finely as the others.
TEST(MeshSimplifierTest, BothFacesOfAThinPartKeepTheirColours) {
    Mesh slab = Mesh::BuildPrimitive(PrimitiveType::Sphere);
    for (Vec3& v : slab.vertices) v.z *= 0.05f;
    slab.colors.resize(slab.vertices.size());
    for (std::size_t i = 0; i < slab.vertices.size(); ++i)
        slab.colors[i] = slab.vertices[i].z < 0.0f ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
    slab.RecalculateBounds();
    const Mesh coarse = MeshSimplifier::Cluster(slab, 4);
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

// Triangles that end on the same cells in the same turn are kept once, in the colours of the
// last (a detail laid on a body); the other turn (the far side of a two-sided part) stays.
TEST(MeshSimplifierTest, TrianglesEndingOnTheSameCellsAreKeptOnceInTheLastOnesColours) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.99f, 0.01f, 0}, {0.01f, 0.98f, 0}, {0.01f, 0.01f, 0}};
    m.normals.assign(m.vertices.size(), Vec3(0, 0, 1));
    m.colors = {Color(1), Color(1), Color(1), Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    // The second starts at another corner of the same turn; the third and fourth are the back.
    m.indices = {0, 1, 2, 3, 4, 5, 1, 0, 2, 0, 2, 1};
    m.RecalculateBounds();
    const Mesh coarse = MeshSimplifier::Cluster(m, 2);
    ASSERT_EQ(coarse.triangleCount(), 2);
    // The front triangle (first kept), corner by corner in the second one's colours.
    for (int k = 0; k < 3; ++k) {
        const Vec3 at = coarse.vertices[coarse.indices[k]];
        const Color c = coarse.colors[coarse.indices[k]];
        if (at.x > 0.5f) EXPECT_EQ(c, Color(1, 0, 0, 1));
        else if (at.y > 0.5f) EXPECT_EQ(c, Color(0, 1, 0, 1));
        else EXPECT_EQ(c, Color(0, 0, 1, 1));
    }
}

}  // namespace
