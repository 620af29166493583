#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NavSurfaceSettings;

// A navigation mesh baked ahead of time, as text a content document can hold:
// "nav1:<fingerprint, 16 hex digits>:<Detour tile data in base64>". The fingerprint is taken
// over the bake settings and the geometry, so a surface loads the mesh only while both are
// what it was baked from.
class NavMeshBlob {
public:
    static std::string Encode(std::uint64_t fingerprint, const std::vector<unsigned char>& tile);
    // False when `text` is no blob (or a damaged one).
    static bool Decode(std::string_view text, std::uint64_t& fingerprint, std::vector<unsigned char>& tile);

    static std::uint64_t Fingerprint(const NavSurfaceSettings& settings, const std::vector<float>& vertices,
                                     const std::vector<int>& triangles, const std::vector<unsigned char>& walkable);
};

}  // namespace engine
