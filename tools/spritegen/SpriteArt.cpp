#include "tools/spritegen/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace spritegen {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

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
    explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

    using Distance = std::function<float(float x, float y)>;
    void Fill(const Distance& d, Rgba colour) {
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) * pixel, v = (static_cast<float>(y) + 0.5f) * pixel;
                const float cover = std::clamp(0.5f - d(u, v) / pixel, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Rgba& p = pixels_[static_cast<std::size_t>(y * size_ + x)];
                const float a = colour.a * cover;
                const float out = a + p.a * (1.0f - a);
                if (out <= 0.0f) continue;
                p.r = (colour.r * a + p.r * p.a * (1.0f - a)) / out;
                p.g = (colour.g * a + p.g * p.a * (1.0f - a)) / out;
                p.b = (colour.b * a + p.b * p.a * (1.0f - a)) / out;
                p.a = out;
            }
    }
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

D Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
D Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width * 0.5f; };
}
D Box(float x0, float y0, float x1, float y1, float round = 0.0f) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float hx = (x1 - x0) * 0.5f - round, hy = (y1 - y0) * 0.5f - round;
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
    };
}
D Union(D a, D b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
D Outline(D shape, float width) {
    return [=](float x, float y) { return std::abs(shape(x, y)) - width * 0.5f; };
}
// A triangle by its corners (clockwise or not).
D Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    return [=](float x, float y) {
        auto edge = [&](float px, float py, float qx, float qy) {
            const float ex = qx - px, ey = qy - py, wx = x - px, wy = y - py;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            return std::hypot(wx - ex * t, wy - ey * t);
        };
        const float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
        const float s1 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        const float s2 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
        const float s3 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
        const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        return inside ? -d : d;
    };
}

// A small number from a text, so entries of one shape differ by their detail.
int Variant(const std::string& detail, int count) {
    unsigned h = 2166136261u;
    for (unsigned char c : detail) h = (h ^ c) * 16777619u;
    return static_cast<int>(h % static_cast<unsigned>(count));
}

// Two lobes over a point, filling most of the square.
D Heart(float grow = 0.0f) {
    return Union(Union(Circle(0.33f, 0.38f, 0.2f + grow), Circle(0.67f, 0.38f, 0.2f + grow)),
                 Triangle(0.14f - grow, 0.46f, 0.86f + grow, 0.46f, 0.5f, 0.88f + grow));
}

D Key() {
    return Union(Union(Ring(0.32f, 0.5f, 0.14f, 0.09f), Box(0.44f, 0.46f, 0.86f, 0.54f, 0.02f)),
                 Union(Box(0.70f, 0.54f, 0.76f, 0.66f), Box(0.80f, 0.54f, 0.86f, 0.70f)));
}

void Draw(const std::string& shape, const std::string& detail, Rgba colour, Rgba accent, Canvas& c, std::string& error) {
    const Rgba white{1, 1, 1, 1};
    const Rgba shadow{0, 0, 0, 0.25f};
    if (shape == "coin") {
        c.Fill(Circle(0.5f, 0.53f, 0.42f), shadow);
        c.Fill(Circle(0.5f, 0.5f, 0.42f), accent);
        c.Fill(Circle(0.5f, 0.5f, 0.34f), colour);
        c.Fill(Box(0.44f, 0.3f, 0.56f, 0.7f, 0.04f), accent);
    } else if (shape == "coin_stack") {
        for (int i = 2; i >= 0; --i) {
            const float y = 0.3f + 0.18f * static_cast<float>(i);
            c.Fill(Box(0.18f, y, 0.82f, y + 0.2f, 0.1f), accent);
            c.Fill(Box(0.2f, y, 0.8f, y + 0.14f, 0.07f), colour);
        }
    } else if (shape == "key") {
        c.Fill(Key(), accent);
        c.Fill(Ring(0.32f, 0.5f, 0.14f, 0.05f), colour);
        c.Fill(Box(0.46f, 0.48f, 0.84f, 0.52f), colour);
    } else if (shape == "key_outline") {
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
        const int v = Variant(detail, 3);
        if (v == 0) c.Fill(Triangle(0.42f, 0.78f, 0.58f, 0.78f, 0.5f, 0.92f), colour);
        if (v == 1) c.Fill(Circle(0.5f, 0.84f, 0.07f), colour);
        if (v == 2) c.Fill(Box(0.43f, 0.77f, 0.57f, 0.91f, 0.02f), colour);
    } else if (shape == "pet") {
        c.Fill(Circle(0.5f, 0.56f, 0.3f), colour);
        c.Fill(Circle(0.28f, 0.3f, 0.1f), accent);
        c.Fill(Circle(0.72f, 0.3f, 0.1f), accent);
        c.Fill(Circle(0.4f, 0.52f, 0.04f), accent);
        c.Fill(Circle(0.6f, 0.52f, 0.04f), accent);
        c.Fill(Circle(0.5f, 0.64f, 0.05f), accent);
    } else if (shape == "hat") {
        const int v = Variant(detail, 3);
        c.Fill(Box(0.12f, 0.64f, 0.88f, 0.74f, 0.04f), accent);
        if (v == 0) c.Fill(Box(0.26f, 0.3f, 0.74f, 0.66f, 0.16f), colour);
        if (v == 1) c.Fill(Triangle(0.28f, 0.66f, 0.72f, 0.66f, 0.5f, 0.16f), colour);
        if (v == 2) c.Fill(Box(0.3f, 0.2f, 0.7f, 0.66f, 0.03f), colour);
    } else if (shape == "skill") {
        c.Fill(Circle(0.5f, 0.5f, 0.42f), accent);
        c.Fill(Triangle(0.56f, 0.14f, 0.3f, 0.56f, 0.5f, 0.56f), colour);
        c.Fill(Triangle(0.5f, 0.44f, 0.7f, 0.44f, 0.44f, 0.86f), colour);
    } else if (shape == "app_icon") {
        // A running figure's silhouette on the accent ground.
        c.Fill(Box(0.0f, 0.0f, 1.0f, 1.0f, 0.18f), accent);
        c.Fill(Circle(0.56f, 0.22f, 0.09f), colour);
        c.Fill(Box(0.44f, 0.34f, 0.62f, 0.62f, 0.06f), colour);
        c.Fill(Triangle(0.44f, 0.58f, 0.56f, 0.6f, 0.3f, 0.86f), colour);
        c.Fill(Triangle(0.5f, 0.58f, 0.62f, 0.58f, 0.74f, 0.86f), colour);
    } else {
        error = "unknown shape '" + shape + "'";
    }
}

}  // namespace

bool DrawAll(const std::string& manifestText, std::vector<Picture>& out, std::string& error) {
    out.clear();
    try {
        const nlohmann::json manifest = nlohmann::json::parse(manifestText);
        for (const nlohmann::json& entry : manifest.at("sprites")) {
            Picture picture;
            picture.name = entry.at("name").get<std::string>();
            picture.size = entry.at("size").get<int>();
            if (picture.size < 8 || picture.size > 1024) {
                error = picture.name + ": size " + std::to_string(picture.size) + " is out of 8 … 1024";
                return false;
            }
            Canvas canvas(picture.size);
            Draw(entry.at("shape").get<std::string>(), entry.value("detail", std::string()),
                 Parse(entry.at("colour").get<std::string>()), Parse(entry.at("accent").get<std::string>()), canvas, error);
            if (!error.empty()) {
                error = picture.name + ": " + error;
                return false;
            }
            picture.rgba = canvas.Bytes();
            out.push_back(std::move(picture));
        }
    } catch (const std::exception& e) {
        error = std::string("the sprite list does not read: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace spritegen
