#pragma once
#include <array>

namespace modelgen {

// The hue each of the twelve forms owns (its icons, its counter badge, its burst), in TypeHuman
// order from Aqua_Man (entry 0 is the plain Human, who owns none). Twelve hue families round
// the wheel, ordered so that no two neighbouring forms sit in one family; `kFormGlyphs` is the
// glyph colour that reads on each (dark on the light hues, white on the deep ones).
struct FormHues {
    static constexpr std::array<const char*, 13> kFormHues = {
        "#F2C9A0",  // Human
        "#12A89A",  // Aqua_Man: teal
        "#FFC21A",  // Bat_Man: amber
        "#7E3FD0",  // Back_Panther: violet
        "#FF7A1A",  // Doctor_Strange: orange
        "#5CCFF5",  // Frozen_Man: ice cyan
        "#2EA043",  // Hulk: green
        "#E02424",  // Iron_Man: red
        "#1F5FD6",  // King_Shark: blue
        "#C2259E",  // Thor: magenta
        "#A4C639",  // Rock_Man: lime (moss on stone)
        "#FF6F9C",  // Spider_Man: pink
        "#3F2FA8",  // Super_Man: indigo
    };
    static constexpr std::array<const char*, 13> kFormGlyphs = {
        "#FAFAFA", "#FAFAFA", "#263238", "#FAFAFA", "#FAFAFA", "#0D3B66", "#FAFAFA",
        "#FAFAFA", "#FAFAFA", "#FAFAFA", "#263238", "#FAFAFA", "#FFE45C",
    };
};

}  // namespace modelgen
