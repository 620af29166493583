/*
 * Checks the built-in shapes, the validation of a mesh and the parsing of shape names. The
 * parameterised test runs over the shapes and compares their size, their sharing and the direction
 * of their faces; the plain tests cover the normals of the solid shapes and a hand-made mesh that
 * is broken and mended one step at a time.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
    PrimitiveType type;
    // The full extent of the bounds on each axis, not half of it; a flat shape has 0 on the axis
    // it doesn't fill.
    Vec3 size;
};

class Primitives : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitives, HaveTheirSizeAndFaceOutwards) {
    const auto mesh = Mesh::Primitive(GetParam().type);
    ASSERT_TRUE(mesh);
    std::string error;
    EXPECT_TRUE(mesh->Validate(error)) << error;
    EXPECT_GT(mesh->triangleCount(), 0);
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    // Compares pointers: both calls must give the same mesh object, not two equal ones.
    EXPECT_EQ(Mesh::Primitive(GetParam().type), mesh);  // shared

    // Every non-degenerate triangle's winding agrees with its normals.
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // The cross product points to the side from which the corners run anticlockwise in a
        // right-handed sense, and its length is twice the triangle's area.
        const Vec3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
        // A triangle with two corners in one place has no direction; its dot product would be 0
        // and fail the strict comparison below.
        if (glm::length(face) < 1e-6f) continue;
        EXPECT_GT(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 0.0f);
    }
}

// The last argument names each case after its shape. GoogleTest requires such names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Primitives,
                         ::testing::Values(ShapeCase{PrimitiveType::Box, Vec3(1, 1, 1)},
                                           ShapeCase{PrimitiveType::Sphere, Vec3(1, 1, 1)},
                                           ShapeCase{PrimitiveType::Capsule, Vec3(1, 2, 1)},
                                           ShapeCase{PrimitiveType::Cylinder, Vec3(1, 2, 1)},
                                           ShapeCase{PrimitiveType::Plane, Vec3(10, 0, 10)},
                                           ShapeCase{PrimitiveType::Quad, Vec3(1, 1, 0)}),
                         [](const auto& info) { return std::string(PrimitiveTypeName(info.param.type)); });

TEST(MeshTest, ShapesPointTheirNormalsAwayFromTheCentre) {
    // Works for solids centred on the origin, where a vertex's position also points outwards: a
    // corner of the unit box at 0.5 on each axis gives 0.5 against any of its face normals.
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const auto mesh = Mesh::Primitive(t);
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
            EXPECT_GE(glm::dot(mesh->normals[i], mesh->vertices[i]), 0.0f) << PrimitiveTypeName(t);
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vec3(0, 0, -1));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
}

TEST(MeshTest, ValidateNamesTheFault) {
    Mesh m("broken");
    m.vertices = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    m.indices = {0, 1, 3};
    std::string error;
    EXPECT_FALSE(m.Validate(error));
    EXPECT_EQ(error, "mesh 'broken': index 3 is past the last vertex");
    // Two indices don't make a whole triangle.
    m.indices = {0, 1};
    EXPECT_FALSE(m.Validate(error));
    m.indices = {0, 1, 2};
    // One texture coordinate for three vertices is a fault, while none at all is fine, as the
    // check after clear() shows. The mesh has no normals at that point either and still passes.
    m.uv = {Vec2(0)};
    EXPECT_FALSE(m.Validate(error));
    m.uv.clear();
    EXPECT_TRUE(m.Validate(error));
    m.RecalculateNormals();
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), so the order of the
    // indices decides which way the normal points.
    EXPECT_EQ(m.normals[0], Vec3(0, 0, 1));
}

TEST(MeshTest, PrimitiveNamesParse) {
    PrimitiveType t = PrimitiveType::None;
    EXPECT_TRUE(ParsePrimitiveType("Cylinder", t));
    EXPECT_EQ(t, PrimitiveType::Cylinder);
    EXPECT_FALSE(ParsePrimitiveType("Cube", t));
    // A failed parse must leave the output as it was, so a caller may set a default beforehand.
    EXPECT_EQ(t, PrimitiveType::Cylinder);
}

}  // namespace
