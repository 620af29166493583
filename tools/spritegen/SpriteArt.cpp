/*
 * Paints the sprites and body textures listed in a JSON text into RGBA pictures in memory. DrawAll
 * parses the text and gives each list to DrawList, which checks an entry's size, makes a new
 * Canvas, has Draw or DrawPattern paint it and keeps the bytes. Pictures are built from distance
 * functions (D) that Fill lays one over another, so the order of the calls decides what ends up on
 * top. Body patterns pass through Paint, which turns body units into picture units. Failures
 * travel as a non-empty error text or as exceptions that DrawAll catches, and the random-looking
 * details come from fixed hashes, so the same text gives the same pictures.
 */
#include "tools/spritegen/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/spritegen/BodyTextureLayout.h"

namespace spritegen {

namespace {

// Channels run 0 … 1 and the colour is not multiplied by its alpha. The default is fully
// transparent, which is how a new canvas starts.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Reads two hex digits each at places 1, 3 and 5, and alpha at 7 if the text has nine characters
// or more; the first character is skipped unread. "#FF8000" gives 1, about 0.5, 0 and alpha 1. A
// place with no hex digit makes substr or stoi throw, which DrawAll reports.
Rgba Parse(const std::string& hex) {
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    Rgba c{byte(1), byte(3), byte(5), 1.0f};
    if (hex.size() >= 9) c.a = byte(7);
    return c;
}

// A canvas in unit coordinates (0 … 1, y down) painted with signed-distance shapes: a shape
// covers where its distance is below 0, edges smoothed over one pixel.
class Canvas {
public:
    // The product is worked out as an int, so the size must be bounded first; DrawList allows at
    // most 1024, about a million pixels.
    explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

    using Distance = std::function<float(float x, float y)>;
    // Blends the colour over what is there already. The distances must be in picture units,
    // because the width of the soft edge is taken from them.
    void Fill(const Distance& d, Rgba colour) {
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) * pixel, v = (static_cast<float>(y) + 0.5f) * pixel;
                // A pixel whose centre lies on the edge is half covered, and one half a pixel or
                // more inside is fully covered. At size 100 a pixel is 0.01, so a distance of
                // 0.0025 outside gives 0.25.
                const float cover = std::clamp(0.5f - d(u, v) / pixel, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Rgba& p = pixels_[static_cast<std::size_t>(y * size_ + x)];
                const float a = colour.a * cover;
                // The usual "over" blend for colours not multiplied by alpha. On an empty pixel
                // `out` equals `a`, so the division gives the colour back unchanged and soft edges
                // don't turn dark.
                const float out = a + p.a * (1.0f - a);
                // A fully transparent colour on an empty pixel would otherwise divide by 0.
                if (out <= 0.0f) continue;
                p.r = (colour.r * a + p.r * p.a * (1.0f - a)) / out;
                p.g = (colour.g * a + p.g * p.a * (1.0f - a)) / out;
                p.b = (colour.b * a + p.b * p.a * (1.0f - a)) / out;
                p.a = out;
            }
    }
    // Paints every pixel with `colour(x, y)`, opaque (a ground for the shapes drawn after).
    void Shade(const std::function<Rgba(float x, float y)>& colour) {
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Rgba c = colour((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
                c.a = 1.0f;
                // Replaces the pixel instead of blending, so whatever was painted before is lost;
                // Shade has to come before the Fill calls.
                pixels_[static_cast<std::size_t>(y * size_ + x)] = c;
            }
    }
    // Four bytes a pixel, red, green, blue, alpha, row by row from the top. Values are clamped and
    // then rounded, so 0.5 becomes 128.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        out.reserve(pixels_.size() * 4);
        for (const Rgba& p : pixels_)
            for (float c : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)));
        return out;
    }

private:
    int size_;
    std::vector<Rgba> pixels_;
};

using D = Canvas::Distance;

// Captures by copy, as the shape builders below do, because the returned function is called long
// after the arguments are gone.
D Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// `r` runs to the middle of the band: radius 0.14 with width 0.09 covers 0.095 to 0.185 from the
// centre.
D Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width * 0.5f; };
}
// `round` is the corner radius, taken from inside the given bounds: the half sizes shrink by it
// and the final subtraction grows them back. It must not exceed half the shorter side, or the box
// no longer fits its bounds.
D Box(float x0, float y0, float x1, float y1, float round = 0.0f) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float hx = (x1 - x0) * 0.5f - round, hy = (y1 - y0) * 0.5f - round;
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
    };
}
// The sign is right everywhere, but the distance is exact only along the shorter axis. For radii
// 0.4 and 0.06, a point 0.01 beyond the long tip reads as 0.0015, so the tips get a softer edge
// than the flat sides.
D Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry); };
}
// A stroke from a to b, `width` across, with round ends.
D Segment(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        // `t` is the nearest point along the stroke, 0 at a and 1 at b; clamping it gives the
        // round ends. The lower limit on the divisor turns a stroke of no length into a dot
        // instead of dividing by 0.
        const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
        return std::hypot(wx - ex * t, wy - ey * t) - width * 0.5f;
    };
}
// What is in `a` but not in `b`: negating a distance swaps its inside and outside, and the larger
// of two distances keeps only what both cover.
D Cut(D a, D b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The smaller distance wins, so a point is covered when either shape covers it.
D Union(D a, D b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// A band centred on the shape's edge, so half of `width` lies outside the shape.
D Outline(D shape, float width) {
    return [=](float x, float y) { return std::abs(shape(x, y)) - width * 0.5f; };
}
// A triangle by its corners (clockwise or not).
D Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    return [=](float x, float y) {
        auto edge = [&](float px, float py, float qx, float qy) {
            const float ex = qx - px, ey = qy - py, wx = x - px, wy = y - py;
            // There is no lower limit on the divisor here as there is in Segment, so the three
            // corners must differ from one another.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            return std::hypot(wx - ex * t, wy - ey * t);
        };
        const float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
        // Each value tells on which side of one edge the point lies. Inside, all three have the
        // same sign, and accepting either sign is what lets the corners run both ways round.
        const float s1 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        const float s2 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
        const float s3 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
        const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        return inside ? -d : d;
    };
}

// A small number from a text, so entries of one shape differ by their detail.
int Variant(const std::string& detail, int count) {
    // The unsigned arithmetic wraps on purpose. A hash spelled out here gives the same choice with
    // every standard library, which std::hash doesn't promise. The result is 0 … count - 1, so
    // `count` must be above 0.
    unsigned h = 2166136261u;
    for (unsigned char c : detail) h = (h ^ c) * 16777619u;
    return static_cast<int>(h % static_cast<unsigned>(count));
}

// Two lobes over a point, filling most of the square.
D Heart(float grow = 0.0f) {
    // `grow` widens both lobes and moves the lower triangle's corners out, so Draw can lay a
    // larger heart in the accent colour under the plain one as its border.
    return Union(Union(Circle(0.33f, 0.38f, 0.2f + grow), Circle(0.67f, 0.38f, 0.2f + grow)),
                 Triangle(0.14f - grow, 0.46f, 0.86f + grow, 0.46f, 0.5f, 0.88f + grow));
}

D Key() {
    // The shaft starts at 0.44, inside the ring's band (0.415 to 0.505 along this line), so the
    // two join without a gap. The two teeth differ in length, 0.12 and 0.16.
    return Union(Union(Ring(0.32f, 0.5f, 0.14f, 0.09f), Box(0.44f, 0.46f, 0.86f, 0.54f, 0.02f)),
                 Union(Box(0.70f, 0.54f, 0.76f, 0.66f), Box(0.80f, 0.54f, 0.86f, 0.70f)));
}

// Declared ahead because DrawChest uses Shaded and Lit, which are defined further down.
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shaded(Rgba c, float by);
Rgba Lit(Rgba c, float by);

// A five-pointed star about (cx, cy), points `r` out, the inner corners at 0.45 r: one
// outline (the distance to its nearest edge, negative inside), so no seams show inside.
D Star(float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up since y runs down. Even ones are
        // points and odd ones inner corners: r = 0.46 puts the inner ones 0.207 from the centre.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5, reach = i % 2 == 0 ? r : r * 0.45f;
        corners.emplace_back(cx + reach * std::cos(a), cy + reach * std::sin(a));
    }
    return [corners](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // `j` trails `i` and starts at the last corner, so the edge that closes the outline is
        // counted too.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [ax, ay] = corners[j];
            const auto [bx, by] = corners[i];
            const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // Counts the edges crossed by a ray going right from the point; an odd count means
            // inside. The first test passes only edges with one end on each side of y, so level
            // edges drop out and by - ay is never 0 in the division.
            if ((ay > y) != (by > y) && x < ax + (y - ay) / (by - ay) * ex) inside = !inside;
        }
        return inside ? -d : d;
    };
}

// A chest's body and lid, the lid closed or thrown open.
void DrawChest(bool open, Rgba colour, Rgba accent, Canvas& c) {
    const Rgba gold{1.0f, 0.78f, 0.24f, 1.0f}, coinEdge{0.72f, 0.53f, 0.04f, 1.0f};
    c.Fill(Ellipse(0.5f, 0.88f, 0.4f, 0.06f), Rgba{0, 0, 0, 0.22f});
    if (open) {
        c.Fill(Box(0.14f, 0.14f, 0.86f, 0.36f, 0.06f), accent);  // the lid, standing up behind
        c.Fill(Box(0.18f, 0.17f, 0.82f, 0.33f, 0.04f), colour);
        for (int i = 0; i < 5; ++i) {  // coins heaped in it
            // Five coins at x 0.26 to 0.74, every second one 0.05 higher. They are painted before
            // the body, whose top edge at 0.44 then hides their lower part so they seem to lie in
            // the chest.
            const float x = 0.26f + 0.12f * static_cast<float>(i), y = 0.42f - 0.05f * static_cast<float>(i % 2);
            c.Fill(Circle(x, y, 0.085f), coinEdge);
            c.Fill(Circle(x, y, 0.06f), gold);
        }
    }
    // From here on closed and open chests differ in height: the body starts at 0.4 when closed,
    // under a lid that reaches down to 0.46 and so overlaps it, and at 0.44 when open.
    c.Fill(Box(0.1f, open ? 0.44f : 0.4f, 0.9f, 0.86f, 0.06f), accent);
    c.Fill(Box(0.14f, open ? 0.48f : 0.44f, 0.86f, 0.82f, 0.04f), colour);
    if (!open) {
        c.Fill(Box(0.1f, 0.2f, 0.9f, 0.46f, 0.1f), accent);  // the lid's curve
        c.Fill(Box(0.14f, 0.24f, 0.86f, 0.43f, 0.08f), Lit(colour, 0.12f));
    }
    c.Fill(Box(0.1f, 0.56f, 0.9f, 0.62f), Shaded(accent, 0.2f));  // the iron band
    // Painted after the lid and the band, so the lock lies across both.
    c.Fill(Box(0.43f, open ? 0.5f : 0.4f, 0.57f, 0.64f, 0.03f), gold);  // the lock
    c.Fill(Circle(0.5f, open ? 0.57f : 0.52f, 0.025f), coinEdge);
}

// Pictures of the screens: the wheel, its pointer, stars, chests, a heap of coins, the video mark.
bool DrawScreenArt(const std::string& shape, const std::string& detail, Rgba colour, Rgba accent, Canvas& c) {
    constexpr float kPi = 3.14159265f;
    const Rgba white{1, 1, 1, 1};
    if (shape == "wheel") {
        // Eight sectors in two alternating palette colours and four accents, prize 0 at the top.
        static const Rgba kSectors[8] = {{0.96f, 0.36f, 0.33f, 1}, {1.0f, 0.78f, 0.24f, 1}, {0.25f, 0.72f, 0.35f, 1},
                                         {0.18f, 0.61f, 0.84f, 1}, {0.48f, 0.38f, 1.0f, 1},  {0.91f, 0.36f, 0.66f, 1},
                                         {0.97f, 0.56f, 0.2f, 1},  {0.2f, 0.75f, 0.7f, 1}};
        c.Fill(Circle(0.5f, 0.52f, 0.49f), Rgba{0, 0, 0, 0.25f});
        c.Fill(Circle(0.5f, 0.5f, 0.49f), accent);
        for (int i = 0; i < 8; ++i) {
            // The lambda below takes its own copy of the sector's colour index and position, while
            // the colour itself goes to Fill as an argument.
            const Rgba sector = kSectors[i];
            c.Fill(
                [=](float x, float y) {
                    const float dx = x - 0.5f, dy = y - 0.5f;
                    // Angle clockwise from the top, so sector i is centred i × 45 degrees round.
                    float a = std::atan2(dx, -dy) / (2 * kPi) * 8.0f + 0.5f;
                    // Brings the angle, counted in eighths of a turn, into 0 … 8. A point straight
                    // right is 2 + 0.5 = 2.5, the middle of sector 2; straight left is -2 + 0.5 =
                    // -1.5, which becomes 6.5, the middle of sector 6.
                    a -= std::floor(a / 8.0f) * 8.0f;
                    // Runs from -0.5 in the middle of sector i to 0 on its two borders, still
                    // counted in sectors.
                    const float inSector = std::abs(a - (static_cast<float>(i) + 0.5f)) - 0.5f;
                    // Times the sector's angle and the radius, this becomes a length along the
                    // arc, so the borders stay one pixel soft near the hub and near the rim alike.
                    const float across = inSector * (2 * kPi / 8) * std::hypot(dx, dy);
                    // The larger distance keeps only what lies both in the wedge and within 0.44
                    // of the centre, which leaves the accent disc showing as a rim.
                    return std::max(std::hypot(dx, dy) - 0.44f, across);
                },
                sector);
        }
        for (int i = 0; i < 8; ++i) {  // spokes between the sectors, and studs on the rim
            // Half a sector back, so the angles fall on the borders: -22.5 degrees, 22.5, 67.5 and
            // so on. As they run clockwise from the top, x takes the sine and y the negative
            // cosine.
            const float a = (static_cast<float>(i) - 0.5f) * 2 * kPi / 8;
            c.Fill(Segment(0.5f, 0.5f, 0.5f + 0.44f * std::sin(a), 0.5f - 0.44f * std::cos(a), 0.008f), white);
            c.Fill(Circle(0.5f + 0.465f * std::sin(a), 0.5f - 0.465f * std::cos(a), 0.014f), colour);
        }
        // Painted after the spokes, the hub covers the point where they all meet.
        c.Fill(Circle(0.5f, 0.5f, 0.08f), accent);
        c.Fill(Circle(0.5f, 0.5f, 0.06f), colour);
    } else if (shape == "pointer") {
        c.Fill(Triangle(0.14f, 0.12f, 0.86f, 0.12f, 0.5f, 0.92f), accent);
        c.Fill(Triangle(0.24f, 0.18f, 0.76f, 0.18f, 0.5f, 0.78f), colour);
    } else if (shape == "star") {
        // "empty" only leaves out the highlight; the duller look has to come from the entry's own
        // colours.
        const bool empty = detail == "empty";
        c.Fill(Star(0.5f, 0.54f, 0.46f), Rgba{0, 0, 0, 0.2f});
        c.Fill(Star(0.5f, 0.52f, 0.46f), accent);
        c.Fill(Star(0.5f, 0.53f, 0.36f), colour);
        if (!empty) c.Fill(Circle(0.4f, 0.4f, 0.05f), Rgba{1, 1, 1, 0.6f});
    } else if (shape == "chest") {
        // Only the exact word "open" opens it; other details give a closed chest.
        DrawChest(detail == "open", colour, accent, c);
    } else if (shape == "coin_pile") {
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= 2 - row; ++i) {
                // Rows of 3, 2 and 1 coins from the bottom up, each centred: row 0 at x 0.24, 0.5
                // and 0.76, row 1 at 0.37 and 0.63, row 2 at 0.5. Higher rows are painted later
                // and overlap those below.
                const float x = 0.5f + (static_cast<float>(i) - (2 - row) * 0.5f) * 0.26f, y = 0.72f - 0.2f * static_cast<float>(row);
                c.Fill(Circle(x, y, 0.15f), accent);
                c.Fill(Circle(x, y, 0.115f), colour);
                c.Fill(Box(x - 0.02f, y - 0.06f, x + 0.02f, y + 0.06f, 0.01f), accent);
            }
    } else if (shape == "video") {
        c.Fill(Box(0.06f, 0.16f, 0.94f, 0.84f, 0.16f), accent);
        c.Fill(Box(0.1f, 0.2f, 0.9f, 0.8f, 0.13f), colour);
        c.Fill(Triangle(0.4f, 0.32f, 0.4f, 0.68f, 0.7f, 0.5f), white);
    } else {
        // Nothing has been painted at this point; Draw turns the false into its "unknown shape"
        // error.
        return false;
    }
    return true;
}

// A portrait's chest mark for what its form does: waves for swimmers, wings for fliers, claws
// for climbers, a snowflake for the freezer, a fist for the wall breakers.
bool DrawEmblem(const std::string& emblem, Rgba colour, Canvas& c) {
    constexpr float kPi = 3.14159265f;
    if (emblem == "wave") {
        for (int i = 0; i < 2; ++i) {
            // Two zigzag lines of three strokes each, at 0.8 and 0.87; neighbouring strokes share
            // an end point, so their round ends close the bends.
            const float y = 0.8f + 0.07f * static_cast<float>(i);
            c.Fill(Union(Segment(0.38f, y, 0.46f, y - 0.03f, 0.025f), Union(Segment(0.46f, y - 0.03f, 0.54f, y, 0.025f),
                                                                           Segment(0.54f, y, 0.62f, y - 0.03f, 0.025f))),
                   colour);
        }
    } else if (emblem == "wing") {
        c.Fill(Triangle(0.5f, 0.8f, 0.34f, 0.76f, 0.4f, 0.9f), colour);
        c.Fill(Triangle(0.5f, 0.8f, 0.66f, 0.76f, 0.6f, 0.9f), colour);
    } else if (emblem == "claw") {
        for (int i = 0; i < 3; ++i) {
            const float x = 0.42f + 0.08f * static_cast<float>(i);
            c.Fill(Segment(x, 0.76f, x - 0.03f, 0.9f, 0.025f), colour);
        }
    } else if (emblem == "flake") {
        for (int i = 0; i < 3; ++i) {
            // Each stroke runs through the centre, so three of them at 0, 60 and 120 degrees make
            // six arms.
            const float a = static_cast<float>(i) * kPi / 3;
            c.Fill(Segment(0.5f - 0.07f * std::cos(a), 0.84f - 0.07f * std::sin(a), 0.5f + 0.07f * std::cos(a),
                           0.84f + 0.07f * std::sin(a), 0.022f),
                   colour);
        }
    } else if (emblem == "fist") {
        c.Fill(Box(0.42f, 0.77f, 0.58f, 0.9f, 0.03f), colour);
        c.Fill(Box(0.4f, 0.76f, 0.6f, 0.81f, 0.02f), colour);
    } else {
        // Draw reports the name, so a misspelt emblem stops the run instead of giving a portrait
        // with no mark.
        return false;
    }
    return true;
}

// Picks the picture by `shape`, most often laying the accent down first as a border and the main
// colour on top. `emblem` matters only to portraits, and `detail` only to hats, stars, chests and
// portraits without an emblem. A name it doesn't know sets `error`; nothing is returned.
void Draw(const std::string& shape, const std::string& detail, const std::string& emblem, Rgba colour, Rgba accent,
          Canvas& c, std::string& error) {
    const Rgba white{1, 1, 1, 1};
    const Rgba shadow{0, 0, 0, 0.25f};
    if (shape == "coin") {
        c.Fill(Circle(0.5f, 0.53f, 0.42f), shadow);
        c.Fill(Circle(0.5f, 0.5f, 0.42f), accent);
        c.Fill(Circle(0.5f, 0.5f, 0.34f), colour);
        c.Fill(Box(0.44f, 0.3f, 0.56f, 0.7f, 0.04f), accent);
    } else if (shape == "coin_stack") {
        // Painted from the bottom coin up: they start 0.18 apart but are 0.2 tall, so each covers
        // the top edge of the one below.
        for (int i = 2; i >= 0; --i) {
            const float y = 0.3f + 0.18f * static_cast<float>(i);
            c.Fill(Box(0.18f, y, 0.82f, y + 0.2f, 0.1f), accent);
            // Shorter than the accent box by 0.06, which leaves the coin's lower rim showing.
            c.Fill(Box(0.2f, y, 0.8f, y + 0.14f, 0.07f), colour);
        }
    } else if (shape == "key") {
        c.Fill(Key(), accent);
        c.Fill(Ring(0.32f, 0.5f, 0.14f, 0.05f), colour);
        c.Fill(Box(0.46f, 0.48f, 0.84f, 0.52f), colour);
    } else if (shape == "key_outline") {
        // Paints just the band along the key's edge, with nothing laid under it; the accent colour
        // is not used.
        c.Fill(Outline(Key(), 0.03f), colour);
    } else if (shape == "heart") {
        c.Fill(Heart(0.04f), accent);
        c.Fill(Heart(), colour);
        c.Fill(Circle(0.32f, 0.34f, 0.06f), Rgba{1, 1, 1, 0.55f});
    } else if (shape == "cell") {
        c.Fill(Box(0.04f, 0.04f, 0.96f, 0.96f, 0.12f), accent);
        c.Fill(Box(0.09f, 0.09f, 0.91f, 0.91f, 0.09f), colour);
    } else if (shape == "portrait") {
        // A masked hero: head, mask band and a chest emblem, told apart by their colours.
        c.Fill(Box(0.2f, 0.68f, 0.8f, 1.1f, 0.2f), accent);
        c.Fill(Circle(0.5f, 0.42f, 0.26f), colour);
        c.Fill(Box(0.26f, 0.34f, 0.74f, 0.44f, 0.05f), accent);
        c.Fill(Circle(0.4f, 0.39f, 0.035f), white);
        c.Fill(Circle(0.6f, 0.39f, 0.035f), white);
        // A named emblem wins. Without one, the detail text picks one of three plain marks, so
        // portraits with the same colours can still differ.
        if (!emblem.empty()) {
            if (!DrawEmblem(emblem, colour, c)) error = "unknown emblem '" + emblem + "'";
        } else {
            const int v = Variant(detail, 3);
            if (v == 0) c.Fill(Triangle(0.42f, 0.78f, 0.58f, 0.78f, 0.5f, 0.92f), colour);
            if (v == 1) c.Fill(Circle(0.5f, 0.84f, 0.07f), colour);
            if (v == 2) c.Fill(Box(0.43f, 0.77f, 0.57f, 0.91f, 0.02f), colour);
        }
    } else if (shape == "pet") {
        c.Fill(Circle(0.5f, 0.56f, 0.3f), colour);
        c.Fill(Circle(0.28f, 0.3f, 0.1f), accent);
        c.Fill(Circle(0.72f, 0.3f, 0.1f), accent);
        c.Fill(Circle(0.4f, 0.52f, 0.04f), accent);
        c.Fill(Circle(0.6f, 0.52f, 0.04f), accent);
        c.Fill(Circle(0.5f, 0.64f, 0.05f), accent);
    } else if (shape == "hat") {
        const int v = Variant(detail, 3);
        // The brim starts at 0.64 and the crowns below reach down to 0.66, so whichever is chosen
        // joins it without a gap.
        c.Fill(Box(0.12f, 0.64f, 0.88f, 0.74f, 0.04f), accent);
        if (v == 0) c.Fill(Box(0.26f, 0.3f, 0.74f, 0.66f, 0.16f), colour);
        if (v == 1) c.Fill(Triangle(0.28f, 0.66f, 0.72f, 0.66f, 0.5f, 0.16f), colour);
        if (v == 2) c.Fill(Box(0.3f, 0.2f, 0.7f, 0.66f, 0.03f), colour);
    } else if (shape == "skill") {
        c.Fill(Circle(0.5f, 0.5f, 0.42f), accent);
        // Two triangles that overlap between y 0.44 and 0.56 and together make one lightning bolt.
        c.Fill(Triangle(0.56f, 0.14f, 0.3f, 0.56f, 0.5f, 0.56f), colour);
        c.Fill(Triangle(0.5f, 0.44f, 0.7f, 0.44f, 0.44f, 0.86f), colour);
    } else if (shape == "hand") {
        // A hand pointing up, its fingertip at the top middle (where it presses): the outline
        // in the accent colour, the skin in the main one.
        const D hand = Union(Union(Box(0.3f, 0.46f, 0.78f, 0.9f, 0.12f), Segment(0.42f, 0.14f, 0.42f, 0.56f, 0.13f)),
                             Union(Segment(0.3f, 0.62f, 0.16f, 0.5f, 0.12f),
                                   Union(Segment(0.55f, 0.48f, 0.55f, 0.6f, 0.12f), Segment(0.67f, 0.5f, 0.67f, 0.62f, 0.12f))));
        // Taking 0.035 off the distance grows the whole hand by that much on every side, which
        // leaves an even border once the hand itself is painted over it.
        c.Fill([=](float x, float y) { return hand(x, y) - 0.035f; }, accent);
        c.Fill(hand, colour);
        c.Fill(Segment(0.55f, 0.6f, 0.55f, 0.66f, 0.015f), accent);
        c.Fill(Segment(0.67f, 0.62f, 0.67f, 0.68f, 0.015f), accent);
    } else if (shape == "app_icon") {
        // A running figure's silhouette on the accent ground.
        c.Fill(Box(0.0f, 0.0f, 1.0f, 1.0f, 0.18f), accent);
        c.Fill(Circle(0.56f, 0.22f, 0.09f), colour);
        c.Fill(Box(0.44f, 0.34f, 0.62f, 0.62f, 0.06f), colour);
        c.Fill(Triangle(0.44f, 0.58f, 0.56f, 0.6f, 0.3f, 0.86f), colour);
        c.Fill(Triangle(0.5f, 0.58f, 0.62f, 0.58f, 0.74f, 0.86f), colour);
    } else if (!DrawScreenArt(shape, detail, colour, accent, c)) {
        // DrawScreenArt is tried last, so this is reached only when neither function knows the
        // shape.
        error = "unknown shape '" + shape + "'";
    }
}

// `t` runs from 0 (all `a`) to 1 (all `b`). The result is opaque whatever the two alphas were, so
// Shaded and Lit drop a colour's transparency as well.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
// Moves the colour towards black: 0.3 keeps 70 % of each channel.
Rgba Shaded(Rgba c, float by) { return Mix(c, Rgba{0, 0, 0, 1}, by); }
// Moves the colour towards white: a channel of 0.2 lit by 0.4 becomes 0.52.
Rgba Lit(Rgba c, float by) { return Mix(c, Rgba{1, 1, 1, 1}, by); }

// A steady pseudo-random number in 0 … 1 for a whole number.
float Noise(int n) {
    // Unsigned arithmetic wraps, so the result is the same everywhere. Callers give each property
    // its own range of numbers (100 + i, 200 + i, …), because the same number twice gives the same
    // value twice.
    unsigned h = static_cast<unsigned>(n) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The remainder is 0 … 10006, so both 0 and 1 can come out.
    return static_cast<float>(h % 10007u) / 10006.0f;
}

using Layout = BodyTextureLayout;
// 0.86, while the band below starts at 0.875. Paint goes on down to the second limit, so the
// suit's picture carries on a little way below the waist.
constexpr float kSuitBottomY = 1.0f - Layout::kSuitBottomV;  // picture rows run down
constexpr float kBandTopY = 1.0f - Layout::kBandTopV;

// Shapes of the suit drawn in body units: x round the body from the front's middle (± half
// the round), y down from the shoulders; the picture's unit coordinates come from the layout.
float BodyX(float x) { return (x - 0.5f) * Layout::kAroundUnits; }
// Picture row 0 is the shoulders at 0, and row 0.86 is the waist at 0.62. Across, picture 0 … 1
// becomes -0.65 … 0.65.
float BodyY(float y) { return y / kSuitBottomY * Layout::kAlongUnits; }
D OnBody(D shape) {
    // Distances shrink to the picture's smaller scale, so edges stay a pixel soft or more.
    const float scale = std::min(1.0f / Layout::kAroundUnits, kSuitBottomY / Layout::kAlongUnits);
    // The picture's point is moved into body units to ask the shape, and the answer is scaled
    // back, because Fill measures its soft edge in picture units.
    return [=](float x, float y) { return shape(BodyX(x), BodyY(y)) * scale; };
}
// Keeps a shape to the suit's part of the picture.
D InSuit(D shape) {
    // Raises the distance above 0 below the band's top row, so no suit shape can reach the flat
    // patches.
    return [=](float x, float y) { return std::max(shape(x, y), y - kBandTopY); };
}
// InSuit goes on the outside because its limit is a picture row; inside OnBody it would be
// compared with body units. Shapes that pass x = ±0.65 are cut at the picture's side and do not
// come round on the other, so patterns that must meet at the back draw both sides.
void Paint(Canvas& c, D bodyShape, Rgba colour) { c.Fill(InSuit(OnBody(std::move(bodyShape))), colour); }

// The nearest and second-nearest of `count` steady points, wrapping round the body.
void Cells(float x, float y, int count, int seed, float& first, float& second, int& nearest) {
    first = second = 1e9f;
    nearest = 0;
    for (int i = 0; i < count; ++i) {
        // Each point uses two numbers in a row, so `count` points take up 2 × count numbers from
        // `seed` on.
        const float px = Noise(seed + i * 2), py = Noise(seed + i * 2 + 1) * kBandTopY;
        float dx = std::abs(x - px);
        // The shorter way round the body: points at 0.05 and 0.95 are 0.1 apart, not 0.9. This is
        // what lets cells run on across the seam at the back.
        dx = std::min(dx, 1.0f - dx);
        // Measured in body units, so the cells aren't stretched on the torso.
        const float d = std::hypot(dx * Layout::kAroundUnits, (y - py) / kSuitBottomY * Layout::kAlongUnits);
        if (d < first) {
            // The old nearest has to move to second place before it is overwritten. With fewer
            // than two points `second` keeps its huge starting value.
            second = first;
            first = d;
            nearest = i;
        } else if (d < second) {
            second = d;
        }
    }
}

// A form's body texture (see BodyTextureLayout): the suit's pattern on its base colour.
void DrawPattern(const std::string& pattern, Rgba colour, Rgba accent, Canvas& c, std::string& error) {
    const Rgba black{0.08f, 0.08f, 0.1f, 1};
    const Rgba dark = Shaded(colour, 0.3f);
    // A soft shading down the sides, so the body reads round even in flat light.
    c.Shade([&](float x, float) {
        // 0 at the front's middle and 1 at the back seam. Squared, the darkening stays faint in
        // front: 0.045 halfway round and the full 0.18 at the seam.
        const float side = std::abs(BodyX(x)) / (Layout::kAroundUnits * 0.5f);
        return Shaded(colour, 0.18f * side * side);
    });
    if (pattern == "shirt") {
        Paint(c, Triangle(-0.07f, -0.01f, 0.07f, -0.01f, 0.0f, 0.09f), accent);             // the neck's V
        Paint(c, Outline(Box(0.05f, 0.14f, 0.14f, 0.24f, 0.01f), 0.012f), dark);             // a pocket
        // From -0.7 to 0.7, a little past the body's ±0.65, so the hem goes the whole way round
        // and its ends stay out of sight. Other bands do the same.
        Paint(c, Box(-0.7f, 0.55f, 0.7f, 0.62f), dark);                                        // the hem
        for (const float x : {-0.33f, 0.33f}) Paint(c, Segment(x, 0.0f, x, 0.62f, 0.01f), dark);  // side seams
    } else if (pattern == "scales") {
        for (int row = 0; row < 12; ++row)
            for (int col = -9; col <= 9; ++col) {
                // Odd rows shift by half the spacing of 0.075, so the scales interlock. Columns -9
                // … 9 reach ±0.675, just past the seam.
                const float x = 0.075f * static_cast<float>(col) + (row % 2 ? 0.0375f : 0.0f), y = 0.055f * static_cast<float>(row);
                // The box covers the ring's upper half, so only the lower arc is left, like the
                // hanging edge of a scale.
                Paint(c, Cut(Ring(x, y, 0.04f, 0.012f), Box(x - 0.06f, y - 0.06f, x + 0.06f, y)), accent);
            }
    } else if (pattern == "bat") {
        for (const float x : {-0.45f, 0.45f}) Paint(c, Box(x - 0.12f, 0.0f, x + 0.12f, 0.62f), dark);
        Paint(c, Ellipse(0.0f, 0.14f, 0.16f, 0.09f), accent);
        Paint(c, Outline(Ellipse(0.0f, 0.14f, 0.16f, 0.09f), 0.012f), black);
        // One function built in steps: each assignment wraps a copy of the one before, so the
        // single Paint at the end fills one black silhouette.
        D wings = Union(Triangle(-0.14f, 0.11f, 0.0f, 0.11f, -0.02f, 0.19f), Triangle(0.14f, 0.11f, 0.0f, 0.11f, 0.02f, 0.19f));
        for (const float x : {-0.1f, -0.05f, 0.05f, 0.1f}) wings = Cut(wings, Circle(x, 0.2f, 0.03f));
        wings = Union(wings, Ellipse(0.0f, 0.14f, 0.03f, 0.05f));
        wings = Union(wings, Union(Triangle(-0.03f, 0.1f, -0.01f, 0.1f, -0.025f, 0.075f), Triangle(0.03f, 0.1f, 0.01f, 0.1f, 0.025f, 0.075f)));
        Paint(c, wings, black);
    } else if (pattern == "panther") {
        for (int i = -12; i <= 12; ++i) {
            // The lines lean 0.6 across over the suit's height, so some centred beyond the sides
            // at ±0.65 still cross the body; that is why the loop goes out to ±1.32.
            const float x = 0.11f * static_cast<float>(i);
            Paint(c, Segment(x - 0.3f, 0.0f, x + 0.3f, 0.62f, 0.008f), Lit(colour, 0.12f));
            Paint(c, Segment(x + 0.3f, 0.0f, x - 0.3f, 0.62f, 0.008f), Lit(colour, 0.12f));
        }
        for (int i = 0; i < 7; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            for (const float side : {-1.0f, 1.0f}) {
                // Two strings of teeth coming down from (±0.2, 0.02) to (0, 0.18), where the last
                // tooth of both sides falls on the same spot.
                const float x = side * (0.2f - 0.2f * t), y = 0.02f + 0.16f * t;
                Paint(c, Triangle(x - 0.025f, y - 0.012f, x + 0.025f, y - 0.012f, x, y + 0.035f), accent);
            }
        }
    } else if (pattern == "runes") {
        Paint(c, Box(-0.12f, 0.0f, 0.12f, 0.62f), dark);
        Paint(c, Segment(-0.3f, 0.0f, 0.25f, 0.5f, 0.05f), accent);
        Paint(c, Segment(0.3f, 0.0f, -0.25f, 0.5f, 0.05f), accent);
        Paint(c, Box(-0.7f, 0.48f, 0.7f, 0.55f), accent);
        Paint(c, Ring(0.0f, 0.27f, 0.06f, 0.015f), Lit(accent, 0.4f));
        for (int i = 0; i < 6; ++i) {
            // Steps of 60 degrees, which put six dots evenly on a circle of 0.1 around the ring.
            const float a = static_cast<float>(i) * 1.0472f;
            Paint(c, Circle(0.0f + 0.1f * std::cos(a), 0.27f + 0.1f * std::sin(a), 0.012f), Lit(accent, 0.4f));
        }
    } else if (pattern == "ice") {
        for (int i = 0; i < 26; ++i) {
            // Shards lie anywhere round the body and down to the waist, from 0.04 to 0.09 in size.
            // The number ranges are 100 apart and `i` stays below 26, so no two properties share a
            // number.
            const float x = (Noise(100 + i) - 0.5f) * 1.3f, y = Noise(200 + i) * 0.62f, r = 0.04f + 0.05f * Noise(300 + i);
            const float a = Noise(400 + i) * 6.283f;
            const Rgba shade = Noise(500 + i) > 0.5f ? Lit(colour, 0.45f) : Shaded(colour, 0.12f);
            // Corners 2.1 radians apart, about a third of a turn, make a nearly even triangle that
            // `a` turns at random. Later shards lie over earlier ones.
            Paint(c, Triangle(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(a + 2.1f), y + r * std::sin(a + 2.1f),
                              x + r * std::cos(a + 4.2f), y + r * std::sin(a + 4.2f)),
                  shade);
        }
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * 1.0472f;
            // The accent flake is painted after the shards so that they can't hide it; three
            // strokes through the centre give it six arms.
            Paint(c, Segment(-0.1f * std::cos(a), 0.2f - 0.1f * std::sin(a), 0.1f * std::cos(a), 0.2f + 0.1f * std::sin(a), 0.02f), accent);
        }
    } else if (pattern == "muscle") {
        for (const float side : {-1.0f, 1.0f}) {
            Paint(c, Outline(Ellipse(side * 0.1f, 0.12f, 0.1f, 0.07f), 0.014f), accent);  // the chest
            Paint(c, Segment(side * 0.2f, 0.22f, side * 0.15f, 0.55f, 0.012f), accent);     // the flanks
        }
        // Three rows of two outlined boxes, starting at 0.24, 0.34 and 0.44. Each is 0.08 tall,
        // which leaves 0.02 between rows before the outline's width is counted.
        for (int row = 0; row < 3; ++row)
            for (const float side : {-1.0f, 1.0f})
                Paint(c, Outline(Box(side * 0.055f - 0.04f, 0.24f + 0.1f * static_cast<float>(row), side * 0.055f + 0.04f,
                                     0.32f + 0.1f * static_cast<float>(row), 0.02f),
                                 0.012f),
                      accent);
        for (int i = 0; i < 5; ++i) {
            // Steps of 0.28 from -0.6, each pushed right by up to 0.1, so the gaps are uneven; the
            // point of each triangle is at the top, 0.1 above the waist.
            const float x = -0.6f + 0.28f * static_cast<float>(i) + 0.1f * Noise(600 + i);
            Paint(c, Triangle(x - 0.05f, 0.62f, x + 0.05f, 0.62f, x, 0.52f), Shaded(colour, 0.35f));  // torn hem
        }
    } else if (pattern == "armour") {
        for (int row = 0; row < 3; ++row)
            for (const float side : {-1.0f, 1.0f}) {
                const float y = 0.28f + 0.1f * static_cast<float>(row);
                Paint(c, Box(side * 0.06f - 0.05f, y, side * 0.06f + 0.05f, y + 0.08f, 0.015f), accent);
            }
        for (const float x : {-0.35f, 0.35f}) Paint(c, Box(x - 0.05f, 0.0f, x + 0.05f, 0.62f), accent);
        Paint(c, Outline(Ellipse(0.0f, 0.12f, 0.24f, 0.1f), 0.012f), dark);
        for (const float x : {-0.6f, -0.22f, 0.22f, 0.6f}) Paint(c, Segment(x, 0.0f, x, 0.62f, 0.008f), dark);
    } else if (pattern == "shark") {
        // The ellipse would reach down to 0.74, past the waist at 0.62; InSuit cuts it off at the
        // band.
        Paint(c, Ellipse(0.0f, 0.4f, 0.2f, 0.34f), accent);  // the pale belly
        for (const float side : {-1.0f, 1.0f})
            for (int i = 0; i < 3; ++i) {
                // Three gills on each side, at 0.26, 0.305 and 0.35 from the middle, leaning
                // inwards towards the bottom.
                const float x = side * (0.26f + 0.045f * static_cast<float>(i));
                Paint(c, Segment(x, 0.06f, x - side * 0.02f, 0.2f, 0.014f), Shaded(colour, 0.45f));  // gills
            }
        for (int i = 0; i < 9; ++i) {
            // Odd spots fall at 0.53 to 0.65 and even ones within 0.12 of -0.65, which are the two
            // sides of the back seam. The rows go from 0.06 down to 0.58.
            const float x = 0.65f - 0.12f * Noise(700 + i) - (i % 2 ? 0.0f : 1.3f) + (i % 2 ? 0.0f : 0.12f * Noise(750 + i));
            Paint(c, Circle(x, 0.06f + 0.065f * static_cast<float>(i), 0.025f), Shaded(colour, 0.25f));  // spots on the back
        }
    } else if (pattern == "plates") {
        for (int row = 0; row < 6; ++row)
            Paint(c, Segment(-0.7f, 0.1f * static_cast<float>(row) + 0.05f, 0.7f, 0.1f * static_cast<float>(row) + 0.05f, 0.01f),
                  dark);
        for (int row = 0; row < 3; ++row)
            for (const float side : {-1.0f, 1.0f}) {
                // Studs at 0.1 on each side of the middle, in rows at 0.1, 0.22 and 0.34; the
                // darker ring painted on each gives it a raised look.
                const float x = side * 0.1f, y = 0.1f + 0.12f * static_cast<float>(row);
                Paint(c, Circle(x, y, 0.045f), accent);
                Paint(c, Ring(x, y, 0.03f, 0.01f), Shaded(accent, 0.3f));
            }
    } else if (pattern == "rock") {
        // This second Shade overwrites the ground painted above, so rock has no darkening towards
        // the sides.
        c.Shade([&](float x, float y) {
            float first = 0, second = 0;
            int nearest = 0;
            // 22 points from 800 use the numbers 800 to 843, clear of the 900 to 921 that choose
            // each stone's shade below.
            Cells(x, y, 22, 800, first, second, nearest);
            const Rgba cell = Mix(Shaded(colour, 0.2f), Lit(colour, 0.15f), Noise(900 + nearest));
            // On the border between two stones both points are equally far, so the difference is 0
            // there and grows inwards. Points where it is under 0.025 become the accent-coloured
            // cracks.
            return second - first < 0.025f ? accent : cell;
        });
    } else if (pattern == "web") {
        for (const float x : {-0.45f, 0.45f}) Paint(c, Box(x - 0.12f, 0.0f, x + 0.12f, 0.62f), accent);
        const float cy = 0.16f;
        for (int i = 0; i < 12; ++i) {
            // 30 degrees between threads. At 0.8 long they reach even the suit's waist corners,
            // about 0.796 from the web's centre.
            const float a = static_cast<float>(i) * 0.5236f;
            Paint(c, Segment(0.0f, cy, 0.8f * std::cos(a), cy + 0.8f * std::sin(a), 0.01f), black);
        }
        for (int ring = 1; ring <= 6; ++ring)
            for (int i = 0; i < 12; ++i) {
                // Each ring is twelve straight strokes from one thread to the next, so it looks
                // like spun web and not a circle. The six rings go from 0.075 to 0.45 out.
                const float r = 0.075f * static_cast<float>(ring), a = static_cast<float>(i) * 0.5236f, b = a + 0.5236f;
                Paint(c, Segment(r * std::cos(a), cy + r * std::sin(a), r * std::cos(b), cy + r * std::sin(b), 0.01f), black);
            }
    } else if (pattern == "emblem") {
        const D shield = Union(Triangle(-0.13f, 0.08f, 0.13f, 0.08f, 0.0f, 0.27f), Box(-0.13f, 0.04f, 0.13f, 0.08f, 0.01f));
        Paint(c, shield, accent);
        Paint(c, Outline(shield, 0.016f), Rgba{1.0f, 0.92f, 0.23f, 1.0f});
        Paint(c, Union(Union(Box(-0.06f, 0.07f, 0.06f, 0.095f), Box(-0.06f, 0.07f, -0.035f, 0.135f)),
                       Union(Box(-0.06f, 0.12f, 0.05f, 0.145f), Box(0.025f, 0.13f, 0.05f, 0.19f))),
              Rgba{1.0f, 0.92f, 0.23f, 1.0f});
        // The seams lean inwards, from 0.3 at the top to 0.24 at the bottom.
        for (const float x : {-0.3f, 0.3f}) Paint(c, Segment(x, 0.05f, x * 0.8f, 0.6f, 0.012f), dark);
    } else {
        error = "unknown pattern '" + pattern + "'";
        // Leaves before the flat patches are painted, which doesn't matter because DrawList drops
        // a picture that has an error.
        return;
    }
    // The flat patches below the suit.
    c.Fill(Box(0.0f, kBandTopY, 0.5f, 1.0f), Rgba{1, 1, 1, 1});
    // Uses Fill and not Paint, since InSuit would cut away everything this low. Both patches are
    // centred on the layout's points: u 0.25 and 0.75 at v 0.0625, which is picture row 0.9375.
    c.Fill(Box(0.5f, kBandTopY, 1.0f, 1.0f), colour);
}

// Draws one list of the manifest with `paint` (which fills the canvas or sets `error`).
bool DrawList(const nlohmann::json& entries, int maxSize,
              const std::function<void(const nlohmann::json&, Canvas&, std::string&)>& paint, std::vector<Picture>& out,
              std::string& error) {
    for (const nlohmann::json& entry : entries) {
        Picture picture;
        // A missing key or a value of the wrong type throws here; DrawAll catches it and gives up
        // on the whole text.
        picture.name = entry.at("name").get<std::string>();
        picture.size = entry.at("size").get<int>();
        // Checked before the canvas is made, so a wrong size in the list can't ask for a huge or
        // negative amount of memory.
        if (picture.size < 8 || picture.size > maxSize) {
            error = picture.name + ": size " + std::to_string(picture.size) + " is out of 8 … " + std::to_string(maxSize);
            return false;
        }
        Canvas canvas(picture.size);
        paint(entry, canvas, error);
        // `paint` reports only through `error`, and text left there from before would count as a
        // failure too, so the text must be empty on the way in.
        if (!error.empty()) {
            error = picture.name + ": " + error;
            // The pictures finished so far stay in `out`, so a caller that gets false must not
            // take them for the full set.
            return false;
        }
        picture.rgba = canvas.Bytes();
        out.push_back(std::move(picture));
    }
    return true;
}

}  // namespace

// `out` is emptied first but `error` is not, and DrawList takes any text in it for a failure, so
// callers pass an empty one. On success `out` holds the sprites in the list's order, followed by
// the textures.
bool DrawAll(const std::string& manifestText, std::vector<Picture>& out, std::string& error) {
    out.clear();
    try {
        const nlohmann::json manifest = nlohmann::json::parse(manifestText);
        // Both colours are required: a missing key throws in `at`, and an unreadable value throws
        // in Parse.
        const auto colour = [](const nlohmann::json& entry, const char* key) { return Parse(entry.at(key).get<std::string>()); };
        // The && skips the textures once a sprite has failed, so `error` keeps the first failure.
        // "sprites" must be there, while a missing "textures" counts as an empty list.
        const bool drawn =
            DrawList(manifest.at("sprites"), 1024,
                     [&](const nlohmann::json& entry, Canvas& canvas, std::string& why) {
                         // "detail" and "emblem" may be left out and are then empty, which for a
                         // portrait means one of the plain marks.
                         Draw(entry.at("shape").get<std::string>(), entry.value("detail", std::string()),
                              entry.value("emblem", std::string()), colour(entry, "colour"), colour(entry, "accent"),
                              canvas, why);
                     },
                     out, error) &&
            // Body textures stay small: they are seen a few dozen pixels tall.
            DrawList(manifest.value("textures", nlohmann::json::array()), 512,
                     [&](const nlohmann::json& entry, Canvas& canvas, std::string& why) {
                         DrawPattern(entry.at("pattern").get<std::string>(), colour(entry, "colour"),
                                     colour(entry, "accent"), canvas, why);
                     },
                     out, error);
        if (!drawn) return false;
    } catch (const std::exception& e) {
        // Reached for broken JSON, missing keys and bad colours alike. Unknown shapes and wrong
        // sizes don't come this way, as DrawList has already put the picture's name in front of
        // those.
        error = std::string("the sprite list does not read: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace spritegen
