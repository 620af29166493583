/*
 * Serialises JSON by hand so that number format and line breaks are fixed here. Append recurses
 * through a value and writes it on one line, sending floats through Number. Document adds line
 * breaks only at the top level and between the elements of an array of objects, so a change to one
 * object shows up as one changed line.
 */
#include "tools/levelgen/JsonText.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace levelgen {

namespace {

void Append(std::string& out, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ", ";
                first = false;
                // Dumping the key as a JSON string adds the quotes and any escapes.
                out += nlohmann::json(key).dump();
                out += ": ";
                Append(out, item);
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ", ";
                Append(out, value[i]);
            }
            out += ']';
            break;
        }
        // A whole float loses its decimal point, so 3.0 is written just like the integer 3.
        case nlohmann::json::value_t::number_float: out += JsonText::Number(value.get<double>()); break;
        case nlohmann::json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
        default: out += value.dump(); break;  // strings, booleans, null
    }
}

// An empty array does not count, so it is printed as [] on the key's own line; so is an array with
// even one element that is not an object.
bool IsArrayOfObjects(const nlohmann::json& value) {
    if (!value.is_array() || value.empty()) return false;
    for (const auto& item : value)
        if (!item.is_object()) return false;
    return true;
}

}  // namespace

std::string JsonText::Number(double value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) throw std::invalid_argument("levelgen: a number is not finite");
    const long long thousandths = std::llround(value * 1000.0);
    // Returning here also prevents "-0": -0.0004 rounds to 0 thousandths.
    if (thousandths == 0) return "0";
    // The sign is kept apart from the digits, since -250 / 1000 is 0 and would lose it: -0.25
    // becomes "-", then "0", then ".25".
    const unsigned long long magnitude =
        thousandths < 0 ? static_cast<unsigned long long>(-thousandths) : static_cast<unsigned long long>(thousandths);
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    unsigned long long fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Leading zeros must be restored before trailing ones go: 1.05 leaves a fraction of 50,
        // padded to "050" and trimmed to "05". The trimming stops in time because a non-zero
        // fraction has a non-zero digit.
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

std::string JsonText::Compact(const nlohmann::json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string JsonText::Document(const nlohmann::json& document) {
    if (!document.is_object()) return Compact(document) + "\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, item] : document.items()) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + nlohmann::json(key).dump() + ": ";
        if (IsArrayOfObjects(item)) {
            out += "[\n";
            for (std::size_t i = 0; i < item.size(); ++i) {
                out += "    " + Compact(item[i]);
                out += i + 1 < item.size() ? ",\n" : "\n";
            }
            out += "  ]";
        } else {
            Append(out, item);
        }
    }
    out += "\n}\n";
    return out;
}

}  // namespace levelgen
