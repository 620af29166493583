#include "engine/content/JsonReader.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::string> JsonReader::DepthFault(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return "nested more than " + std::to_string(kMaxDepth) + " arrays and objects deep";
        } else if (c == ']' || c == '}') {
            // An unmatched close is a syntax fault the parser names.
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

bool JsonReader::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    out = nullptr;
    if (std::optional<std::string> fault = DepthFault(text)) {
        error = std::move(*fault);
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." loses its tag.
        error = e.what();
        if (const std::size_t end = error.find("] "); end != std::string::npos) error = error.substr(end + 2);
        out = nullptr;
        return false;
    }
}

bool JsonReader::ReadFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                          std::string& error) {
    text.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    // In pieces, so a cap far above the file's size costs nothing; one byte past the cap tells
    // a file of exactly maxBytes from a longer one.
    char piece[16 * 1024];
    while (text.size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        text.clear();
        error = "cannot read " + file.string();
        return false;
    }
    if (text.size() > maxBytes) {
        text.clear();
        error = file.string() + " is longer than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace engine
