/*
 * Packs a baked navigation mesh tile into plain text and unpacks it again, together with a
 * fingerprint of what it was baked from. The fingerprint is written as fixed-width hex in front of
 * the base64 body, so it can be compared before the tile is used. Encoding and decoding must
 * change together, and a change to the hashing makes texts baked earlier stop matching.
 */
#include "engine/nav/NavMeshBlob.h"

#include <cstring>

#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "nav1:";
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the position of c in kDigits, or -1 for a character outside it; '=' also gives -1 here, so
// Decode tests for padding first.
int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// FNV-1a over raw bytes: floats by their bits, so any change at all tells.
struct Fnv {
    // Start value and multiplier shape every fingerprint, so changing either one turns away all
    // meshes baked before.
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's memory as it lies, so T must be a type without padding bytes.
        Bytes(&v, sizeof v);
    }
};

}  // namespace

std::string NavMeshBlob::Encode(std::uint64_t fingerprint, const std::vector<unsigned char>& tile) {
    std::string out(kPrefix);
    // Highest digit first, always 16 of them: 0x1F becomes fourteen zeros and "1f".
    for (int shift = 60; shift >= 0; shift -= 4) out += "0123456789abcdef"[(fingerprint >> shift) & 0xF];
    out += ':';
    for (std::size_t i = 0; i < tile.size(); i += 3) {
        const std::size_t left = tile.size() - i;
        // Three bytes make four digits, and missing bytes count as zero. A lone last byte 0x4D
        // gives 19, 16 and two pads: "TQ==".
        const unsigned v = (unsigned(tile[i]) << 16) | (left > 1 ? unsigned(tile[i + 1]) << 8 : 0u) |
                           (left > 2 ? unsigned(tile[i + 2]) : 0u);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += left > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += left > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

bool NavMeshBlob::Decode(std::string_view text, std::uint64_t& fingerprint, std::vector<unsigned char>& tile) {
    // The length test comes before the look at the second colon, which keeps that index inside the
    // text.
    if (text.substr(0, kPrefix.size()) != kPrefix || text.size() < kPrefix.size() + 17 || text[kPrefix.size() + 16] != ':')
        return false;
    std::uint64_t f = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const char c = text[kPrefix.size() + i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        f = (f << 4) | static_cast<unsigned>(d);
    }
    const std::string_view body = text.substr(kPrefix.size() + 17);
    if (body.size() % 4 != 0) return false;
    std::vector<unsigned char> out;
    out.reserve(body.size() / 4 * 3);
    for (std::size_t i = 0; i < body.size(); i += 4) {
        int v[4];
        // Padding becomes -2 and a foreign character -1, so the check below can tell them apart.
        for (int k = 0; k < 4; ++k) v[k] = body[i + k] == '=' ? -2 : DigitValue(body[i + k]);
        const bool last = i + 4 == body.size();
        // Padding may stand only in the last group, and only as its last one or two characters:
        // "TQ==" passes, "TQ=A" does not.
        if (v[0] < 0 || v[1] < 0 || v[2] == -1 || v[3] == -1 || (!last && (v[2] < 0 || v[3] < 0)) ||
            (v[2] == -2 && v[3] != -2))
            return false;
        const unsigned bits = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (v[2] >= 0 ? unsigned(v[2]) << 6 : 0u) |
                              (v[3] >= 0 ? unsigned(v[3]) : 0u);
        out.push_back(static_cast<unsigned char>(bits >> 16));
        if (v[2] >= 0) out.push_back(static_cast<unsigned char>((bits >> 8) & 0xFF));
        if (v[3] >= 0) out.push_back(static_cast<unsigned char>(bits & 0xFF));
    }
    // Written only after the whole text has passed, so the caller's values stay untouched on
    // failure.
    fingerprint = f;
    tile = std::move(out);
    return true;
}

std::uint64_t NavMeshBlob::Fingerprint(const NavSurfaceSettings& s, const std::vector<float>& vertices,
                                       const std::vector<int>& triangles, const std::vector<unsigned char>& walkable) {
    Fnv f;
    // The order of the fields is part of the result. bakeAtStart is left out, since it decides
    // whether to bake and not what comes out.
    for (float v : {s.agentRadius, s.agentHeight, s.maxSlope, s.stepHeight, s.cellSize, s.cellHeight, s.minRegionArea,
                    s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError, s.detailSampleDistance,
                    s.detailSampleMaxError})
        f.Value(v);
    // Hashing each count before its data keeps the border between the arrays in the result.
    f.Value(vertices.size());
    f.Bytes(vertices.data(), vertices.size() * sizeof(float));
    f.Value(triangles.size());
    f.Bytes(triangles.data(), triangles.size() * sizeof(int));
    f.Bytes(walkable.data(), walkable.size());
    return f.h;
}

}  // namespace engine
