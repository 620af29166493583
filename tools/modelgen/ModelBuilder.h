#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace modelgen {

using engine::Color;
using engine::Vec3;

// Where a shape goes in its model: its centre, its size along its own axes and its rotation
// (Euler degrees, the engine's order).
struct Place {
    Vec3 at{0.0f};
    Vec3 size{1.0f};
    Vec3 rotation{0.0f};
};

// "#RRGGBB" (or "RRGGBB") as a colour; refuses anything else with std::invalid_argument, so a
// typo in a look stops the generator.
Color Hex(std::string_view text);

// Builds one low-poly, flat-shaded model from convex solids: every face its own vertices with
// the face's normal and the solid's colour, wound so cross(b − a, c − a) points out.
class ModelBuilder {
public:
    // A box of `size`.
    ModelBuilder& Box(const Place& p, const Color& c);
    // An ellipsoid filling `size`; `around` faces about y, `rows` from pole to pole.
    ModelBuilder& Ball(const Place& p, const Color& c, int around = 8, int rows = 5);
    // A cylinder along y filling `size`; the top's radius is `top` times the bottom's.
    ModelBuilder& Tube(const Place& p, const Color& c, int sides = 8, float top = 1.0f);
    // A cone along y, point up.
    ModelBuilder& Cone(const Place& p, const Color& c, int sides = 8);
    // A triangular prism: the triangle in x/y (base at the bottom, point at the top), its
    // thickness along z.
    ModelBuilder& Wedge(const Place& p, const Color& c);
    // A tube as above in white, dressed in the form's body texture: its sides carry the suit
    // (unrolled round the tube, the front at +z), its caps the suit's base colour. The model
    // then has texture coordinates, every other part on the texture's plain white patch.
    ModelBuilder& SuitTube(const Place& p, int sides = 8, float top = 1.0f);

    // The model, with its bounds.
    engine::Mesh Build() const;
    int triangleCount() const { return static_cast<int>(mesh_.indices.size() / 3); }

private:
    // A convex solid given by its faces (corner positions in the unit shape); `centre` is
    // inside it, for turning the faces outwards.
    // `uv`, when given, holds each face's texture coordinates, corner by corner.
    void Solid(const Place& p, const Color& c, const std::vector<std::vector<Vec3>>& faces,
               const std::vector<std::vector<engine::Vec2>>* uv = nullptr);
    static std::vector<std::vector<Vec3>> TubeFaces(int sides, float top);

    engine::Mesh mesh_;
    bool textured_ = false;
};

}  // namespace modelgen
