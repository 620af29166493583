#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one), whole or filled part-way.
class Image final : public Graphic {
public:
    enum class Type : std::uint8_t { Simple, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    // 0 … 1 of the picture shown (Filled only).
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // The button look (Simple images): corners rounded by this share of the height, and a
    // darker lower edge of `depth` of the height under the face, with a thin light line along
    // the face's top. Held down, the face sits on the edge (its widget moves down by the depth).
    float cornerRadius = 0.0f;
    float depth = 0.0f;

    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void AppendTo(UiDrawList& list, const UiPlacement& placement) const override;

    // The shown part of the unit rectangle as a fan (first point first), for a fill of
    // `amount`; empty when nothing shows. `out` must hold 8 points.
    static std::size_t FillFan(FillMethod method, int origin, bool clockwise, float amount, Vec2* out);
    static constexpr std::size_t kMaxFanPoints = 8;
    // A rounded rectangle from `lo` to `hi` (unit terms) with corners of `radius` (unit terms
    // per axis) as a fan around its centre, closed; `out` must hold kRoundedFanPoints.
    static std::size_t RoundedFan(const Vec2& lo, const Vec2& hi, const Vec2& radius, Vec2* out);
    static constexpr std::size_t kCornerSteps = 6;
    static constexpr std::size_t kRoundedFanPoints = 2 + 4 * (kCornerSteps + 1);

private:
    void AppendButton(UiDrawList& list, const UiPlacement& placement, const Texture* texture, const Vec2& uvMin,
                      const Vec2& uvMax) const;
};

}  // namespace engine
