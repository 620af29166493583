// The icons, pick-ups, hazards, lane parts and the boxing ring.
#include <array>
#include <cmath>
#include <string>

#include "tools/modelgen/FormHues.h"
#include "tools/modelgen/ModelBuilder.h"
#include "tools/modelgen/Models.h"

namespace modelgen {
namespace {

const Color kWhite = Hex("#FAFAFA");
const Color kGold = Hex("#FFC83D");
const Color kRed = Hex("#D32F2F");

// An icon: a coin in the form's hue, rimmed in gold, facing −z (towards an oncoming racer),
// with the form's glyph large on both faces, so it reads from the race camera.
constexpr const char* kIconNames[] = {"Human", "Aqua_Man", "Bat_Man", "Back_Panther", "Doctor_Strange", "Frozen_Man", "Hulk",
                                      "Iron_Man", "King_Shark", "Thor", "Rock_Man", "Spider_Man", "Super_Man"};
// The coin's diameter and how much of its face the glyph's drawing (laid out in a unit coin) fills.
constexpr float kCoinSize = 1.5f;
constexpr float kGlyphScale = 1.45f * kCoinSize;

// Draws the glyphs laid out for a unit coin, grown to fill the big one (x and y only; the
// faces stay thin).
class Glyph {
public:
    Glyph(ModelBuilder& m, float z) : m_(m), z_(z) {}
    Glyph& Box(const Place& p, const Color& c) { m_.Box(Grow(p), c); return *this; }
    Glyph& Wedge(const Place& p, const Color& c) { m_.Wedge(Grow(p), c); return *this; }
    Glyph& Tube(const Place& p, const Color& c, int sides) { m_.Tube(Grow(p), c, sides); return *this; }
    Glyph& Ball(const Place& p, const Color& c, int around, int rows) { m_.Ball(Grow(p), c, around, rows); return *this; }

private:
    Place Grow(Place p) const {
        p.at = Vec3(p.at.x * kGlyphScale, p.at.y * kGlyphScale, z_);
        // A tube turned to face −z has its height along z: only its round face grows.
        if (p.rotation.x != 0.0f) p.size = Vec3(p.size.x * kGlyphScale, p.size.y, p.size.z * kGlyphScale);
        else p.size = Vec3(p.size.x * kGlyphScale, p.size.y * kGlyphScale, p.size.z);
        return p;
    }
    ModelBuilder& m_;
    float z_;
};

void Sign(ModelBuilder& builder, int form, const Color& c, float z) {
    Glyph m(builder, z);
    switch (form) {
        case 1:  // a trident
            m.Box({{0, -0.08f, z}, {0.06f, 0.5f, 0.03f}}, c).Box({{0, 0.12f, z}, {0.3f, 0.06f, 0.03f}}, c);
            for (int p = -1; p <= 1; ++p) m.Box({{0.13f * static_cast<float>(p), 0.2f, z}, {0.06f, 0.16f, 0.03f}}, c);
            break;
        case 2:  // a bat
            m.Wedge({{-0.16f, 0.02f, z}, {0.3f, 0.2f, 0.03f}, {0, 0, 100}}, c)
                .Wedge({{0.16f, 0.02f, z}, {0.3f, 0.2f, 0.03f}, {0, 0, -100}}, c)
                .Box({{0, 0, z}, {0.12f, 0.2f, 0.03f}}, c);
            break;
        case 3:  // a claw: three slashes
            for (int p = -1; p <= 1; ++p)
                m.Box({{0.11f * static_cast<float>(p), 0, z}, {0.06f, 0.42f, 0.03f}, {0, 0, 20}}, c);
            break;
        case 4:  // a rune ring round a diamond
            m.Tube({{0, 0, z}, {0.42f, 0.03f, 0.42f}, {90, 0, 0}}, c, 8).Box({{0, 0, z}, {0.2f, 0.2f, 0.04f}, {0, 0, 45}}, c);
            break;
        case 5:  // a snowflake
            for (int p = 0; p < 3; ++p) m.Box({{0, 0, z}, {0.06f, 0.48f, 0.03f}, {0, 0, 60.0f * static_cast<float>(p)}}, c);
            break;
        case 6:  // a fist
            m.Box({{0, 0, z}, {0.34f, 0.28f, 0.03f}}, c).Box({{-0.2f, -0.02f, z}, {0.1f, 0.18f, 0.03f}}, c);
            break;
        case 7:  // the chest light
            m.Tube({{0, 0, z}, {0.36f, 0.03f, 0.36f}, {90, 0, 0}}, c, 8);
            break;
        case 8:  // a fin
            m.Wedge({{0, 0, z}, {0.4f, 0.4f, 0.03f}}, c);
            break;
        case 9:  // a hammer
            m.Box({{0, 0.1f, z}, {0.36f, 0.2f, 0.03f}}, c).Box({{0, -0.12f, z}, {0.08f, 0.3f, 0.03f}}, c);
            break;
        case 10:  // a boulder
            m.Ball({{0, 0, z}, {0.4f, 0.34f, 0.03f}}, c, 6, 3);
            break;
        case 11:  // a spider
            m.Ball({{0, 0, z}, {0.14f, 0.2f, 0.03f}}, c, 6, 3);
            for (int p = -1; p <= 1; p += 2)
                for (int l = 0; l < 3; ++l)
                    m.Box({{0.14f * static_cast<float>(p), 0.08f - 0.08f * static_cast<float>(l), z}, {0.2f, 0.04f, 0.03f},
                           {0, 0, static_cast<float>(p) * (20.0f - 20.0f * static_cast<float>(l))}},
                          c);
            break;
        default:  // the shield of the flying hero
            m.Box({{0, 0, z}, {0.32f, 0.32f, 0.03f}, {0, 0, 45}}, c);
            break;
    }
}

ModelBuilder Icon(int form) {
    const auto k = static_cast<std::size_t>(form);
    const Color coin = Hex(FormHues::kFormHues[k]), glyph = Hex(FormHues::kFormGlyphs[k]);
    ModelBuilder m;
    m.Tube({{0, 0, 0}, {kCoinSize, 0.08f, kCoinSize}, {90, 0, 0}}, kGold, 12)
        .Tube({{0, 0, 0}, {kCoinSize * 0.88f, 0.1f, kCoinSize * 0.88f}, {90, 0, 0}}, coin, 12);
    Sign(m, form, glyph, -0.06f);
    Sign(m, form, glyph, 0.06f);
    return m;
}

// A slab of water one unit in each direction, its top rippled in rows across the lane.
ModelBuilder WaterSlab() {
    ModelBuilder m;
    // The body spans y = −0.5 to 0.3.
    m.Box({{0, -0.1f, 0}, {1.0f, 0.8f, 1.0f}}, Hex("#B3E5FC"));
    for (int i = 0; i < 6; ++i)
        m.Tube({{0, 0.3f, -0.42f + 0.168f * static_cast<float>(i)}, {1.0f, 0.4f, 0.08f}, {0, 0, 90}}, kWhite, 4, 1.0f);
    return m;
}

// The high wall: one unit in each direction, laid in courses of stone with a mossy top.
ModelBuilder HighWall() {
    ModelBuilder m;
    m.Box({{0, 0, 0}, {1.0f, 1.0f, 1.0f}}, Hex("#FFFFFF"));
    for (int row = 0; row < 8; ++row) {
        // Courses are 0.125 apart and stones 0.1 high, which leaves joints of 0.025 where the wall
        // behind shows through.
        const float y = -0.47f + 0.125f * static_cast<float>(row);
        // Odd courses move by half a stone's spacing, so the upright joints do not line up from
        // one course to the next.
        const float shift = row % 2 == 0 ? 0.0f : 0.125f;
        for (int col = 0; col < 4; ++col) {
            const float x = -0.375f + 0.25f * static_cast<float>(col) + shift;
            // In a shifted course the fourth stone would be centred at x = 0.5 and hang over the
            // wall's edge, so those courses have three stones and the others four.
            if (x > 0.45f) continue;
            // Stones reach from z = −0.515 to −0.495, standing out from the −z face with their
            // backs inside the wall; the other sides stay bare.
            m.Box({{x, y, -0.505f}, {0.22f, 0.1f, 0.02f}}, (row + col) % 3 == 0 ? Hex("#E0C2B0") : Hex("#D7A98C"));
        }
    }
    m.Box({{0, 0.5f, 0}, {1.02f, 0.03f, 1.02f}}, Hex("#8BC34A"));
    return m;
}

// Only the widths follow `span`; the hub's height and the blades' thickness are fixed.
ModelBuilder Fan(float span, int blades) {
    ModelBuilder m;
    m.Tube({{0, 0, 0}, {span * 0.16f, 0.3f, span * 0.16f}}, Hex("#B0BEC5"), 8);
    // Each box crosses the hub and forms two opposite arms, so the boxes share 180 degrees, not
    // 360: three blades stand at 0, 60 and 120 degrees and show six arms.
    for (int i = 0; i < blades; ++i)
        m.Box({{0, 0.05f, 0}, {span, 0.05f, span * 0.12f}, {0, 180.0f / static_cast<float>(blades) * static_cast<float>(i), 10}},
              Hex("#ECEFF1"));
    return m;
}

// The boxing ring of the finish: a mat with a border, four padded posts and three ropes a side.
ModelBuilder Ring() {
    ModelBuilder m;
    // Posts and ropes sit this far from the centre. The mat's layers below end at 0.04, 0.05, 0.06
    // and 0.065, each a little higher than the one it covers, so no two visible surfaces share a
    // plane and flicker.
    const float half = 5.0f;
    // Flat, so racers walking in keep their feet on it.
    m.Box({{0, 0.02f, 0}, {2 * half + 0.6f, 0.04f, 2 * half + 0.6f}}, Hex("#0D47A1"))
        .Box({{0, 0.045f, 0}, {2 * half - 0.4f, 0.01f, 2 * half - 0.4f}}, Hex("#1E88E5"))
        .Tube({{0, 0.055f, 0}, {3.0f, 0.01f, 3.0f}}, Hex("#FAFAFA"), 12)
        .Tube({{0, 0.06f, 0}, {2.8f, 0.01f, 2.8f}}, Hex("#1E88E5"), 12);
    // Indexed by `c`, whose lowest bit picks the x side and whose upper bit picks the z side: red
    // at (−5, −5) and blue at (5, 5) face each other diagonally, with white at the other two.
    const std::array<Color, 4> corners = {kRed, Hex("#FAFAFA"), Hex("#FAFAFA"), Hex("#1565C0")};
    for (int c = 0; c < 4; ++c) {
        const float x = c % 2 == 0 ? -half : half;
        const float z = c < 2 ? -half : half;
        m.Tube({{x, 1.0f, z}, {0.25f, 1.8f, 0.25f}}, Hex("#9E9E9E"), 6)
            .Box({{x, 1.2f, z}, {0.4f, 1.1f, 0.4f}}, corners[static_cast<std::size_t>(c)]);
    }
    for (int rope = 0; rope < 3; ++rope) {
        // Ropes run at 0.7, 1.15 and 1.6, within the pads' span of 0.65 to 1.75, so their ends
        // disappear into the pads.
        const float y = 0.7f + 0.45f * static_cast<float>(rope);
        const Color c = rope == 1 ? kWhite : kRed;
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side) * half;
            m.Box({{s, y, 0}, {0.07f, 0.07f, 2 * half}}, c).Box({{0, y, s}, {2 * half, 0.07f, 0.07f}}, c);
        }
    }
    return m;
}

// The hero's ground ring: a flat band of `segments` blocks round a circle of radius 1 (the
// racer's feet sit at its centre), with a white inner edge so it reads on any floor.
ModelBuilder HeroRing(const Color& c) {
    ModelBuilder m;
    constexpr int kSegments = 20;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const float deg = -a * 180.0f / kPi;
        m.Box({{std::sin(a) * 0.9f, 0.02f, std::cos(a) * 0.9f}, {0.32f, 0.04f, 0.16f}, {0, deg, 0}}, c)
            .Box({{std::sin(a) * 0.78f, 0.025f, std::cos(a) * 0.78f}, {0.26f, 0.04f, 0.06f}, {0, deg, 0}}, kWhite);
    }
    return m;
}

// A blob shadow: three thin discs of falling radius, one over the other, so a see-through
// dark colour on it darkens towards the middle (a soft edge in three steps, one draw); ten
// sides are round enough for something this flat and this soft.
ModelBuilder BlobShadow() {
    ModelBuilder m;
    const Color shade = Hex("#1B1F3A");
    for (int i = 0; i < 3; ++i) {
        const float r = 2.0f - 0.5f * static_cast<float>(i);
        m.Tube({{0, 0.004f + 0.004f * static_cast<float>(i), 0}, {r * 0.5f, 0.004f, r * 0.5f}}, shade, 10);
    }
    return m;
}

// A five-pointed star in gold, flat, facing ±z.
ModelBuilder Star() {
    ModelBuilder m;
    m.Tube({{0, 0, 0}, {0.76f, 0.16f, 0.76f}, {90, 0, 0}}, kGold, 5);
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        const float r = a * 3.14159265f / 180.0f;
        m.Wedge({{-std::sin(r) * 0.5f, std::cos(r) * 0.5f, 0}, {0.42f, 0.5f, 0.14f}, {0, 0, a}}, kGold);
    }
    return m;
}

}  // namespace

void Models::Track(std::map<std::string, engine::Mesh>& out) {
    for (int k = 1; k < static_cast<int>(FormHues::kFormHues.size()); ++k)
        out[std::string("Icons/") + kIconNames[k]] = Icon(k).Build();

    {  // a pad with two yellow chevrons pointing ahead
        ModelBuilder m;
        m.Tube({{0, 0.03f, 0}, {1.4f, 0.06f, 1.4f}}, Hex("#43A047"), 12);
        for (int i = 0; i < 2; ++i) {
            const float z = -0.15f + 0.35f * static_cast<float>(i);
            m.Box({{-0.18f, 0.9f, z}, {0.1f, 0.14f, 0.5f}, {0, 40, 0}}, Hex("#FFEB3B"))
                .Box({{0.18f, 0.9f, z}, {0.1f, 0.14f, 0.5f}, {0, -40, 0}}, Hex("#FFEB3B"));
        }
        out["PickUps/SpeedUp"] = m.Build();
    }
    {  // a snail on a purple pad
        ModelBuilder m;
        m.Tube({{0, 0.03f, 0}, {1.4f, 0.06f, 1.4f}}, Hex("#8E24AA"), 12)
            .Ball({{0, 0.85f, -0.1f}, {0.55f, 0.55f, 0.4f}}, Hex("#A1887F"))
            .Ball({{0, 0.85f, -0.1f}, {0.3f, 0.3f, 0.44f}}, Hex("#6D4C41"), 6, 4)
            .Tube({{0, 0.55f, 0.1f}, {0.25f, 0.7f, 0.22f}, {90, 0, 0}}, Hex("#CDDC39"), 6)
            .Tube({{-0.06f, 0.85f, 0.4f}, {0.03f, 0.25f, 0.03f}, {-20, 0, 0}}, Hex("#CDDC39"), 4)
            .Tube({{0.06f, 0.85f, 0.4f}, {0.03f, 0.25f, 0.03f}, {-20, 0, 0}}, Hex("#CDDC39"), 4);
        out["PickUps/SpeedDown"] = m.Build();
    }
    {  // a sword standing on an orange pad
        ModelBuilder m;
        m.Tube({{0, 0.03f, 0}, {1.4f, 0.06f, 1.4f}}, Hex("#FB8C00"), 12)
            .Box({{0, 1.15f, 0}, {0.12f, 0.9f, 0.04f}}, Hex("#E0E0E0"))
            .Wedge({{0, 1.66f, 0}, {0.12f, 0.14f, 0.04f}}, Hex("#E0E0E0"))
            .Box({{0, 0.68f, 0}, {0.42f, 0.06f, 0.08f}}, kGold)
            .Tube({{0, 0.52f, 0}, {0.07f, 0.24f, 0.07f}}, Hex("#6D4C41"), 6)
            .Ball({{0, 0.38f, 0}, {0.1f, 0.1f, 0.1f}}, kGold, 6, 4);
        out["PickUps/Sword"] = m.Build();
    }
    {  // a banana skin, its three flaps spread
        ModelBuilder m;
        m.Tube({{0, 0.12f, 0}, {0.22f, 0.5f, 0.22f}, {0, 0, 80}}, Hex("#FFEB3B"), 6, 0.6f);
        for (int i = 0; i < 3; ++i)
            m.Box({{0, 0.04f, 0}, {0.18f, 0.04f, 0.55f}, {0, 120.0f * static_cast<float>(i) + 20.0f, 0}}, Hex("#FDD835"));
        m.Box({{0.27f, 0.15f, 0}, {0.05f, 0.05f, 0.05f}}, Hex("#5D4037"));
        out["Hazards/Banana"] = m.Build();
    }
    {  // a muddy pond
        ModelBuilder m;
        m.Tube({{0, 0.02f, 0}, {3.2f, 0.04f, 3.2f}}, Hex("#6D4C41"), 12)
            .Tube({{0, 0.05f, 0}, {2.9f, 0.02f, 2.9f}}, Hex("#5DADE2"), 12)
            .Tube({{0.5f, 0.065f, 0.3f}, {0.8f, 0.01f, 0.5f}}, Hex("#AEDCF5"), 8);
        out["Hazards/Pond"] = m.Build();
    }
    out["Hazards/WindFan"] = Fan(1.2f, 3).Build();
    out["Lanes/WaterSlab"] = WaterSlab().Build();
    out["Lanes/HighWall"] = HighWall().Build();
    {
        ModelBuilder m = Fan(3.2f, 3);
        m.Tube({{0, -0.2f, 0}, {3.6f, 0.05f, 3.6f}}, Hex("#546E7A"), 12);
        out["Lanes/Fan"] = m.Build();
    }
    out["Arena/Ring"] = Ring().Build();
    out["Marks/HeroRing"] = HeroRing(Hex(kHeroAccent)).Build();
    out["Marks/Shadow"] = BlobShadow().Build();
    out["Marks/Star"] = Star().Build();
}

// Call it after static initialisation, since both steps read tables built then. Their keys start
// with different folders, so neither replaces the other's models.
std::map<std::string, engine::Mesh> Models::All() {
    std::map<std::string, engine::Mesh> out;
    Figures(out);
    Track(out);
    return out;
}

}  // namespace modelgen
