/*
 * Builds an image's shape as a fan of points in the unit square and hands it to AppendUnitFan,
 * which places and colours it. AppendTo picks the path: a simple image with rounding or depth is
 * drawn as layered button shapes, anything else as one fan that may be partly filled. The fan
 * builders write into a buffer the caller must have sized, and return how many points they used.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {
namespace {

// The point of the unit square's rim seen from its centre at `radians` (0: right, ccw).
Vec2 RimPoint(float radians) {
    const Vec2 d(std::cos(radians), std::sin(radians));
    // Stretches the direction until its larger component is 0.5. At 45 degrees reach is about
    // 0.707, which lands on the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * reach;
}

// Sprite rectangle in 0 … 1 of its texture.
void SpriteUv(const Sprite* sprite, Vec2& uvMin, Vec2& uvMax) {
    uvMin = Vec2(0.0f);
    uvMax = Vec2(1.0f);
    // Without a usable texture the uv range stays the whole 0 … 1, and the division below never
    // meets a zero size.
    if (!sprite || !sprite->texture()) return;
    const Texture& t = *sprite->texture();
    if (t.width() <= 0 || t.height() <= 0) return;
    const TextureRect& r = sprite->rect();
    const Vec2 size(static_cast<float>(t.width()), static_cast<float>(t.height()));
    uvMin = Vec2(r.x, r.y) / size;
    uvMax = Vec2(r.x + r.width, r.y + r.height) / size;
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    const TextureRect& r = sprite->rect();
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetSize(Vec2(r.width, r.height));
}

std::size_t Image::FillFan(FillMethod method, int origin, bool clockwise, float amount, Vec2* out) {
    // NaN would slip through the comparisons below, so a non-finite amount counts as empty.
    amount = std::isfinite(amount) ? Clamp01(amount) : 0.0f;
    if (amount <= 0.0f) return 0;
    // A full radial fill is the plain rectangle, so it takes the four-point path with lo and hi
    // untouched.
    if (method != FillMethod::Radial360 || amount >= 1.0f) {
        Vec2 lo(0.0f), hi(1.0f);
        if (method == FillMethod::Horizontal) {
            // Origin 1 fills from the right: amount 0.25 covers x from 0.75 to 1.
            if (origin == 1) lo.x = 1.0f - amount;
            else hi.x = amount;
        } else if (method == FillMethod::Vertical) {
            if (origin == 1) lo.y = 1.0f - amount;
            else hi.y = amount;
        }
        out[0] = lo;
        out[1] = Vec2(hi.x, lo.y);
        out[2] = hi;
        out[3] = Vec2(lo.x, hi.y);
        return 4;
    }
    // Radial: from the centre, sweep from the origin edge's middle; square corners sit at
    // odd multiples of 45 degrees.
    constexpr float kQuarter = 1.5707963f;
    // The double modulo brings negative origins into 0 … 3 as well: -1 becomes 3, the left edge.
    const float start = -kQuarter + static_cast<float>(((origin % 4) + 4) % 4) * kQuarter;  // bottom, right, top, left
    const float sweep = amount * 4.0f * kQuarter * (clockwise ? -1.0f : 1.0f);
    std::size_t n = 0;
    out[n++] = Vec2(0.5f);
    out[n++] = RimPoint(start);
    // Corners strictly inside the sweep, in sweep order.
    const float step = clockwise ? -kQuarter : kQuarter;
    float corner = start + (clockwise ? -0.5f : 0.5f) * kQuarter;
    // Stops one short of the buffer's end to keep room for the closing point. Origin 0,
    // counter-clockwise, amount 0.5 passes (1, 0) and (1, 1) and ends at (0.5, 1), five points
    // with the centre.
    while (n < kMaxFanPoints - 1 && (clockwise ? corner > start + sweep : corner < start + sweep)) {
        out[n++] = RimPoint(corner);
        corner += step;
    }
    out[n++] = RimPoint(start + sweep);
    return n;
}

std::size_t Image::RoundedFan(const Vec2& lo, const Vec2& hi, const Vec2& radius, Vec2* out) {
    constexpr float kQuarter = 1.5707963f;
    // At most half of each side, so that opposite corners never overlap.
    const Vec2 r = glm::min(radius, (hi - lo) * 0.5f);
    // Corner centres counter-clockwise from the lower right, each swept through its quarter.
    const Vec2 centres[4] = {{hi.x - r.x, lo.y + r.y}, {hi.x - r.x, hi.y - r.y}, {lo.x + r.x, hi.y - r.y},
                             {lo.x + r.x, lo.y + r.y}};
    std::size_t n = 0;
    out[n++] = (lo + hi) * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kQuarter + static_cast<float>(corner) * kQuarter;
        for (std::size_t i = 0; i <= kCornerSteps; ++i) {
            const float a = start + kQuarter * static_cast<float>(i) / static_cast<float>(kCornerSteps);
            // The radius differs per axis, so an arc that is elliptical here comes out round once
            // scaled to the rectangle.
            out[n++] = centres[corner] + Vec2(std::cos(a), std::sin(a)) * r;
        }
    }
    // Repeats the first rim point, closing the fan around its centre.
    out[n++] = out[1];
    return n;
}

void Image::AppendButton(UiDrawList& list, const UiPlacement& placement, const Texture* texture, const Vec2& uvMin,
                         const Vec2& uvMax) const {
    // The lower bound keeps the divisions by size finite for a collapsed rectangle.
    const Vec2 size = glm::max(glm::abs(placement.size), Vec2(1e-3f));
    const float lift = Clamp01(depth);
    // Corners scale with the height; in unit terms that is a different share of each side.
    const Vec2 radius = Vec2(cornerRadius * size.y) / size;
    Vec2 fan[kRoundedFanPoints];
    // The darker edge goes in first at full height, so the face covers all but its lowest strip. A
    // held button leaves it out.
    if (lift > 0.0f && !placement.pressed) {
        const Color edge(color.r * 0.68f, color.g * 0.68f, color.b * 0.68f, color.a);
        const std::size_t n = RoundedFan(Vec2(0.0f), Vec2(1.0f), radius, fan);
        AppendUnitFan(list, placement, nullptr, edge, uvMin, uvMax, fan, n);
    }
    const Vec2 faceLo(0.0f, lift);
    // The edge's points are already in the draw list, so the buffer can be reused. With depth 0.2
    // the face spans y from 0.2 to 1, and a y radius of 0.5 is cut to 0.4.
    AppendUnitFan(list, placement, texture, color, uvMin, uvMax, fan, RoundedFan(faceLo, Vec2(1.0f), radius, fan));
    if (lift <= 0.0f || texture) return;
    // A light line just under the face's top edge, between the corners.
    const float line = 2.0f / size.y, inset = 1.0f / size.y;
    const Color light = glm::mix(color, Color(1.0f, 1.0f, 1.0f, color.a), 0.45f);
    const Vec2 quad[4] = {{radius.x, 1.0f - inset - line}, {1.0f - radius.x, 1.0f - inset - line},
                          {1.0f - radius.x, 1.0f - inset}, {radius.x, 1.0f - inset}};
    AppendUnitFan(list, placement, nullptr, light, uvMin, uvMax, quad, 4);
}

void Image::AppendTo(UiDrawList& list, const UiPlacement& placement) const {
    Vec2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    const Texture* texture = sprite ? sprite->texture().get() : nullptr;
    // Filled images never get here, so cornerRadius and depth have no effect on them.
    if (type == Type::Simple && (cornerRadius > 0.0f || depth > 0.0f)) {
        AppendButton(list, placement, texture, uvMin, uvMax);
        return;
    }
    Vec2 fan[kMaxFanPoints];
    // Unfilled images ask for a full horizontal fill, which yields the whole rectangle.
    const std::size_t n = type == Type::Filled ? FillFan(fillMethod, fillOrigin, fillClockwise, fillAmount, fan)
                                               : FillFan(FillMethod::Horizontal, 0, true, 1.0f, fan);
    AppendUnitFan(list, placement, texture, color, uvMin, uvMax, fan, n);
}

}  // namespace engine
