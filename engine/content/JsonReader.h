#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The one door for JSON the program did not just build itself: network answers, caches, saved
// records, the store's lists, input files and content all come through here. The JSON library
// copies, compares and writes documents by recursion, one call per level, so a document nested
// a hundred thousand deep overflows the stack long after it parsed; nesting beyond kMaxDepth is
// therefore refused before parsing, by a scan that keeps no state per level. Files are read
// only up to the size their reader allows.
class JsonReader {
public:
    JsonReader() = delete;

    // The deepest nesting of arrays and objects any reader accepts. Our own content goes 15 deep.
    static constexpr int kMaxDepth = 64;

    // Nullopt when `text` nests at most kMaxDepth deep (or is no JSON at all: the parser says
    // so); otherwise why it is refused.
    static std::optional<std::string> DepthFault(std::string_view text);
    // Parses `text` whole; false with `error` (the syntax fault or the depth) and `out` null.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    // The whole of `file` into `text`, when it is at most `maxBytes` long; false with `error`
    // when it is missing, unreadable or longer (then not read beyond maxBytes).
    static bool ReadFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& error);
};

}  // namespace engine
