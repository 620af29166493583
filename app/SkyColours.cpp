/*
 * Reads the sprite catalogue and hands each sky material's two colours to the render backend under
 * the material's name. Apply loads and checks the file, then walks its materials, with ParseColour
 * and Hex decoding the colour strings. A missing file or missing list counts as success, while
 * malformed content stops the walk with a message.
 */
#include "app/SkyColours.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

// The sprite catalogue is a few kilobytes; a file far beyond that is not ours.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #RRGGBB or #RRGGBBAA and writes `out` only when every digit is valid.
bool ParseColour(const nlohmann::json& v, engine::Color& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float c[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2, nine give 0 to 3, so both digits of a pair are always in
    // range.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = Hex(s[1 + i * 2]), lo = Hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // For example, "80" gives 8 * 16 + 0 = 128, or about 0.502.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace

bool SkyColours::Apply(const std::filesystem::path& spritesFile, engine::GlRenderBackend& backend, std::string& error) {
    if (!std::filesystem::exists(spritesFile)) return true;
    std::string text;
    nlohmann::json doc;
    if (!engine::JsonReader::ReadFile(spritesFile, kMaxFileBytes, text, error) ||
        !engine::JsonReader::Parse(text, doc, error)) {
        error = spritesFile.string() + ": " + error;
        return false;
    }
    if (!doc.is_object()) {
        error = spritesFile.string() + ": not a JSON object";
        return false;
    }
    const auto materials = doc.find("materials");
    if (materials == doc.end()) return true;
    if (!materials->is_array()) {
        error = spritesFile.string() + ": \"materials\" must be a list";
        return false;
    }
    for (const auto& m : *materials) {
        if (!m.is_object() || m.value("kind", "") != "sky") continue;
        const std::string name = m.value("name", "");
        engine::Color top, bottom;
        // An absent colour arrives as a null value, which ParseColour rejects like any other
        // non-string.
        if (name.empty() || !ParseColour(m.value("top", nlohmann::json()), top) ||
            !ParseColour(m.value("bottom", nlohmann::json()), bottom)) {
            error = spritesFile.string() + ": sky material '" + name + "' needs a name and \"top\" and \"bottom\" colours (#RRGGBB)";
            return false;
        }
        // Set entry by entry, so skies listed before a bad one are already with the backend when
        // Apply fails.
        backend.SetSkyGradient(name, top, bottom);
    }
    return true;
}
