// The one JSON door: nesting beyond the limit and files beyond their cap are refused, whatever
// else the text holds.
#include "engine/content/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

namespace {

using engine::JsonReader;

// Builds balanced nesting of exactly this depth: 3 with square brackets gives [[[]]].
std::string Nested(int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonReaderTest, NestingBeyondTheLimitIsRefused) {
    struct Case {
        std::string text;
        bool read;
    };
    const int limit = JsonReader::kMaxDepth;
    // The limit itself is still read, one more is not. The object around a full-depth array adds a
    // level, so objects and arrays count together. The last text is a string of one escaped
    // backslash, whose next quote closes it.
    const Case cases[] = {
        {Nested(limit, '[', ']'), true},
        {Nested(limit + 1, '[', ']'), false},
        {Nested(100000, '[', ']'), false},
        {std::string(100000, '['), false},  // never closed: refused before the parser sees it
        {R"({"values":)" + Nested(limit, '[', ']') + "}", false},
        // Brackets inside texts are no nesting, escaped quotes included.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
        {"\"\\\\\"", true},
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(JsonReader::Parse(c.text, out, error), c.read) << c.text.substr(0, 80);
        // The depth check alone must agree with Parse on every text.
        EXPECT_EQ(JsonReader::DepthFault(c.text).has_value(), !c.read) << c.text.substr(0, 80);
        if (!c.read) {
            // The limit is spelled out here, so changing kMaxDepth means changing this text.
            EXPECT_NE(error.find("nested more than 64"), std::string::npos) << error;
            EXPECT_TRUE(out.is_null());
        }
    }
}

TEST(JsonReaderTest, SyntaxFaultsNameTheirPlace) {
    // Starts as a number so that the null below proves a failed parse clears old output.
    nlohmann::json out = 5;
    std::string error;
    EXPECT_FALSE(JsonReader::Parse("{\"a\": }", out, error));
    EXPECT_TRUE(out.is_null());
    // rfind from position 0 tests for a prefix; the stray brace is the seventh character.
    EXPECT_EQ(error.rfind("parse error at line 1, column 7", 0), 0u) << error;
    EXPECT_TRUE(JsonReader::Parse(R"({"a": [1, {"b": "]]]"}]})", out, error)) << error;
    EXPECT_EQ(out["a"][1]["b"], "]]]");
}

TEST(JsonReaderTest, FilesAreReadUpToTheirCap) {
    testing_support::TempDir temp;
    const auto file = temp.path() / "cache.json";
    // 1024 spaces and two braces make 1026 bytes, so a cap of 1026 just fits and 1025 is one
    // short.
    std::ofstream(file, std::ios::binary) << std::string(1024, ' ') << "{}";
    std::string text, error;
    EXPECT_TRUE(JsonReader::ReadFile(file, 1026, text, error)) << error;
    EXPECT_EQ(text.size(), 1026u);
    EXPECT_FALSE(JsonReader::ReadFile(file, 1025, text, error));
    EXPECT_NE(error.find("longer than 1025 bytes"), std::string::npos) << error;
    // The earlier read had filled the text, so a refused read must empty it.
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(JsonReader::ReadFile(temp.path() / "none.json", 1026, text, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
