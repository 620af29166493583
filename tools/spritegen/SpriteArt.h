#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

// One picture of the manifest's "sprites" or "textures" list, drawn: RGBA, rows from the top.
struct Picture {
    std::string name;
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws every entry of the manifest's "sprites" list (its "shape", "size", "colour", "accent"
// and "detail"), then of its "textures" list (the forms' body textures: "pattern", "size",
// "colour", "accent", laid out as BodyTextureLayout says). False with `error` for a manifest
// that does not read or names an unknown shape or pattern.
bool DrawAll(const std::string& manifestText, std::vector<Picture>& out, std::string& error);

}  // namespace spritegen
