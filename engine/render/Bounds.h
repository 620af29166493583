/*
 * Stores a box as centre and half size and derives its corners on demand, so moving or rotating it
 * needs no corner list.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Growing a default box keeps the origin inside, as that box is the single point zero.
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // The box around this one after `m` (a transform matrix).
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c(m * Vec4(center, 1.0f));
        const glm::mat3 a = glm::mat3(m);
        Vec3 e(0.0f);
        // Absolute columns keep the extents positive: a quarter turn about y makes (1, 2, 3) into
        // (3, 2, 1).
        for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
        return {c, e};
    }
};

}  // namespace engine
