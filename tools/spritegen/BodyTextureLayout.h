#pragma once

namespace spritegen {

// How a form's body texture is laid out, shared by the sprite generator (which paints it) and
// the model generator (which gives the torso its texture coordinates). Texture coordinates run
// from the picture's bottom-left (v = 1 is the picture's top row).
//
// The suit, unrolled around the torso, fills the top of the picture: u goes once round the body
// with the front at u = 0.5 and the seam at the back, v from kSuitBottomV (the waist) to 1 (the
// shoulders). Below it a band holds two flat patches: plain white on the left half (for the parts
// of a textured model that keep their own colour) and the suit's base colour on the right (for
// the torso's top and bottom caps).
struct BodyTextureLayout {
    static constexpr float kBandTopV = 0.125f;
    static constexpr float kSuitBottomV = 0.14f;
    static constexpr float kPlainU = 0.25f, kPlainV = 0.0625f;
    static constexpr float kBaseU = 0.75f, kBaseV = 0.0625f;
    // Body units around the torso and along it that the suit's width and height stand for, so
    // the painter can keep shapes round on the body.
    static constexpr float kAroundUnits = 1.3f;
    static constexpr float kAlongUnits = 0.62f;
};

}  // namespace spritegen
