/*
 * Turns simple convex shapes into one flat-shaded triangle mesh. Each shape call lists corner
 * polygons around the origin in unit size, and Solid alone places them, finds their outward
 * normals and appends them to the mesh the builder holds. Since outwards is judged from the
 * solid's centre, a shape may list a face's corners in either turning direction. Texture
 * coordinates are recorded for every vertex from the start, so a suit tube can come before or
 * after other parts; Build drops them from its copy when no such tube was added.
 */
#include "tools/modelgen/ModelBuilder.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/spritegen/BodyTextureLayout.h"

namespace modelgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Angle 0 points along +z and a quarter turn along +x; SuitTube relies on this to find the front.
Vec3 Ring(float angle, float radius, float y) { return Vec3(std::sin(angle) * radius, y, std::cos(angle) * radius); }

}  // namespace

Color Hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    unsigned value = 0;
    // Parsing stops at the first character that is not a hex digit, so 12345G has the right length
    // but leaves `end` short of the text's end and is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a colour: '" + std::string(text) + "'");
    // FFC83D, for example, splits into 255, 200 and 61, giving about 1.0, 0.784 and 0.239.
    return Color(static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(value & 0xFF) / 255.0f, 1.0f);
}

void ModelBuilder::Solid(const Place& p, const Color& c, const std::vector<std::vector<Vec3>>& faces,
                         const std::vector<std::vector<engine::Vec2>>* uv) {
    using Layout = spritegen::BodyTextureLayout;
    // Read from right to left: stretch along the shape's own axes, turn, then move. Scaling after
    // the turn would skew a tilted part.
    const engine::Mat4 m = glm::translate(engine::Mat4(1.0f), p.at) * glm::mat4_cast(engine::QuatFromEuler(p.rotation)) *
                           glm::scale(engine::Mat4(1.0f), p.size);
    auto place = [&m](const Vec3& v) { return Vec3(m * engine::Vec4(v, 1.0f)); };
    const Vec3 centre = place(Vec3(0.0f));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::vector<Vec3>& face = faces[f];
        std::vector<Vec3> corners;
        for (const Vec3& v : face) corners.push_back(place(v));
        // Newell's normal: robust for any convex polygon, degenerate corners included.
        Vec3 normal(0.0f), middle(0.0f);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec3& a = corners[i];
            const Vec3& b = corners[(i + 1) % corners.size()];
            normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            middle += a;
        }
        // This also keeps normalize from dividing by zero. `f` still advances, so faces and `uv`
        // stay in step.
        if (glm::length(normal) < 1e-9f) continue;  // a face squashed flat adds nothing
        middle /= static_cast<float>(corners.size());
        normal = glm::normalize(normal);
        // The placed centre must lie strictly inside the solid for this test to hold. Because it
        // runs on placed corners, a negative size that mirrors the shape is turned outwards too.
        const bool flip = glm::dot(normal, middle - centre) < 0.0f;
        if (flip) normal = -normal;
        // Must be read before the corners are pushed, as the face's indices count from here.
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            mesh_.vertices.push_back(corners[i]);
            mesh_.normals.push_back(normal);
            mesh_.colors.push_back(c);
            mesh_.uv.push_back(uv ? (*uv)[f][i] : engine::Vec2(Layout::kPlainU, Layout::kPlainV));
        }
        // A fan from the first corner, valid because faces are convex: a quad gives 0,1,2 and
        // 0,2,3, or 0,2,1 and 0,3,2 when flipped.
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
            // Newell's normal follows the corners' order; keep cross(b − a, c − a) outwards.
            if (flip) mesh_.indices.insert(mesh_.indices.end(), {first, first + i + 1, first + i});
            else mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
        }
    }
}

ModelBuilder& ModelBuilder::Box(const Place& p, const Color& c) {
    const float h = 0.5f;
    Solid(p, c,
          {{{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}},
           {{-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}},
           {{-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}},
           {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}},
           {{-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}},
           {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}});
    return *this;
}

ModelBuilder& ModelBuilder::Ball(const Place& p, const Color& c, int around, int rows) {
    std::vector<std::vector<Vec3>> faces;
    auto at = [&](int i, int r) {
        // Row 0 is the bottom pole and row `rows` the top one. With 5 rows, row 2 lies at −18
        // degrees with radius about 0.476, so an odd count has no ring on the equator itself.
        const float phi = (static_cast<float>(r) / static_cast<float>(rows) - 0.5f) * kPi;
        return Ring(static_cast<float>(i) / static_cast<float>(around) * 2.0f * kPi, 0.5f * std::cos(phi), 0.5f * std::sin(phi));
    };
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < around; ++i) {
            // At a pole all corners of the ring coincide, so the end rows are triangles. It takes
            // at least two rows to enclose any volume.
            if (r == 0) faces.push_back({at(i, 0), at(i + 1, 1), at(i, 1)});
            else if (r == rows - 1) faces.push_back({at(i, r), at(i + 1, r), at(i, r + 1)});
            else faces.push_back({at(i, r), at(i + 1, r), at(i + 1, r + 1), at(i, r + 1)});
        }
    Solid(p, c, faces);
    return *this;
}

std::vector<std::vector<Vec3>> ModelBuilder::TubeFaces(int sides, float top) {
    std::vector<std::vector<Vec3>> faces;
    std::vector<Vec3> lower, upper;
    for (int i = 0; i < sides; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(sides) * 2.0f * kPi;
        const float b = static_cast<float>(i + 1) / static_cast<float>(sides) * 2.0f * kPi;
        // SuitTube matches its texture coordinates to this list by position: side quads first,
        // each from the bottom edge to the top edge, then the two caps.
        faces.push_back({Ring(a, 0.5f, -0.5f), Ring(b, 0.5f, -0.5f), Ring(b, 0.5f * top, 0.5f), Ring(a, 0.5f * top, 0.5f)});
        lower.push_back(Ring(a, 0.5f, -0.5f));
        upper.push_back(Ring(a, 0.5f * top, 0.5f));
    }
    faces.push_back(lower);
    faces.push_back(upper);
    return faces;
}

ModelBuilder& ModelBuilder::Tube(const Place& p, const Color& c, int sides, float top) {
    Solid(p, c, TubeFaces(sides, top));
    return *this;
}

ModelBuilder& ModelBuilder::SuitTube(const Place& p, int sides, float top) {
    using Layout = spritegen::BodyTextureLayout;
    const std::vector<std::vector<Vec3>> faces = TubeFaces(sides, top);
    std::vector<std::vector<engine::Vec2>> uv;
    for (int i = 0; i < sides; ++i) {
        // Angle 0 is the front (+z): u = 0.5 there, the seam (u = 0 and 1) at the back.
        float ua = 0.5f + static_cast<float>(i) / static_cast<float>(sides);
        float ub = 0.5f + static_cast<float>(i + 1) / static_cast<float>(sides);
        // Both edges shift together so a strip never runs backwards across the texture. With 8
        // sides, side 3 keeps 0.875 to 1.0, while side 4, at 1.0 to 1.125, becomes 0.0 to 0.125.
        // An even side count puts a corner exactly on the seam.
        if ((ua + ub) * 0.5f > 1.0f) {
            ua -= 1.0f;
            ub -= 1.0f;
        }
        uv.push_back({{ua, Layout::kSuitBottomV}, {ub, Layout::kSuitBottomV}, {ub, 1.0f}, {ua, 1.0f}});
    }
    // A cap has one corner per side, so it needs that many coordinates, all on the same point.
    for (std::size_t cap = 0; cap < 2; ++cap)
        uv.emplace_back(static_cast<std::size_t>(sides), engine::Vec2(Layout::kBaseU, Layout::kBaseV));
    Solid(p, Color(1.0f), faces, &uv);
    textured_ = true;
    return *this;
}

ModelBuilder& ModelBuilder::Cone(const Place& p, const Color& c, int sides) {
    std::vector<std::vector<Vec3>> faces;
    std::vector<Vec3> base;
    for (int i = 0; i < sides; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(sides) * 2.0f * kPi;
        const float b = static_cast<float>(i + 1) / static_cast<float>(sides) * 2.0f * kPi;
        faces.push_back({Ring(a, 0.5f, -0.5f), Ring(b, 0.5f, -0.5f), Vec3(0, 0.5f, 0)});
        base.push_back(Ring(a, 0.5f, -0.5f));
    }
    faces.push_back(base);
    Solid(p, c, faces);
    return *this;
}

ModelBuilder& ModelBuilder::Wedge(const Place& p, const Color& c) {
    // `z` is half the thickness. The origin lies inside the triangle, which is 0.5 wide at y = 0,
    // as Solid's outward test requires.
    const Vec3 l(-0.5f, -0.5f, 0), r(0.5f, -0.5f, 0), t(0, 0.5f, 0), z(0, 0, 0.5f);
    Solid(p, c, {{l - z, r - z, t - z}, {l + z, t + z, r + z}, {l - z, l + z, r + z, r - z}, {l - z, t - z, t + z, l + z},
                 {r - z, r + z, t + z, t - z}});
    return *this;
}

engine::Mesh ModelBuilder::Build() const {
    // Works on a copy, so the builder can take more shapes and be built again.
    engine::Mesh m = mesh_;
    if (!textured_) m.uv.clear();
    m.RecalculateBounds();
    return m;
}

}  // namespace modelgen
