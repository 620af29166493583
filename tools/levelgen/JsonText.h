#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

// Writes JSON the same way on every machine, so regenerated files compare byte for byte:
// keys sorted (nlohmann::json keeps them so), numbers with at most three decimals and no
// trailing zeros, no locale involved.
class JsonText {
public:
    JsonText() = delete;

    // A content document: one top-level key per line; the elements of an array of objects
    // (the document's "objects") one per line.
    static std::string Document(const nlohmann::json& document);
    // One value on one line: {"a": 1, "b": [1, 2]}.
    static std::string Compact(const nlohmann::json& value);
    // -0.0004 → "0", 2.5 → "2.5", 3.0 → "3".
    static std::string Number(double value);
};

}  // namespace levelgen
