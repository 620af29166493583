/*
 * Checks and converts the members of one JSON object, up to the first fault. A typed read fetches
 * its value through Member, which marks the key as read, then tests type and range and writes the
 * output last, so a refused member leaves the caller's value as it was. Nested readers share the
 * error record by reference, so a fault deep in the document silences the outer readers too.
 * Finish belongs at the end, because it compares the object's keys with those marked so far.
 */
#include "data/catalogues/CatalogueFields.h"

#include <cmath>
#include <cstdint>

CatalogueFields::CatalogueFields(const nlohmann::json& value, std::string path, CatalogueError& error)
    : value_(value), path_(std::move(path)), error_(error) {
    // The record is not cleared here: a reader built on one that already holds a fault stays
    // silent from the start.
    if (!value_.is_object()) FailAt(path_, "expected an object");
}

void CatalogueFields::Fail(std::string_view member, std::string message) {
    FailAt(member.empty() ? path_ : Path(member), std::move(message));
}

void CatalogueFields::FailAt(const std::string& path, std::string message) {
    // The first fault is kept, as later ones may only follow from it. A fault is recognised by its
    // message, so an empty message would not count as one.
    if (!ok()) return;
    error_.field = path;
    error_.message = std::move(message);
}

std::string CatalogueFields::Path(std::string_view key) const {
    // At the root the key stands alone; deeper down "a" and "b" give "a.b".
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

const nlohmann::json* CatalogueFields::Member(std::string_view key) {
    if (!ok() || !value_.is_object()) return nullptr;
    // Finish accepts only keys marked here, so a member looked up past this method would be
    // refused as unknown.
    read_.emplace(key);
    const auto it = value_.find(key);
    if (it == value_.end()) {
        FailAt(Path(key), "missing");
        return nullptr;
    }
    // Points into the document itself, which must outlive the reader since only a reference to it
    // is held.
    return &*it;
}

void CatalogueFields::Int(std::string_view key, int& out, int min) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    // A number written as 3.0 is floating-point to the parser and is refused as well.
    if (!value->is_number_integer()) return FailAt(Path(key), "expected a whole number");
    // Each number is compared in its own 64-bit type before it is narrowed. Narrowed first,
    // 4294967297 would turn into 1 and pass.
    if (value->is_number_unsigned() ? value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                    : value->get<std::int64_t>() < INT_MIN || value->get<std::int64_t>() > INT_MAX)
        return FailAt(Path(key), "out of the 32-bit range");
    const int parsed = value->get<int>();
    if (parsed < min) return FailAt(Path(key), "must be at least " + std::to_string(min));
    out = parsed;
}

std::optional<float> CatalogueFields::FloatValue(const nlohmann::json& value, const std::string& path) {
    if (!ok()) return std::nullopt;
    if (!value.is_number()) {
        FailAt(path, "expected a number");
        return std::nullopt;
    }
    // 1e39 fits a double but not a float; with IEEE arithmetic the cast yields infinity, which the
    // next check refuses.
    const float parsed = static_cast<float>(value.get<double>());
    if (!std::isfinite(parsed)) {
        FailAt(path, "out of range");
        return std::nullopt;
    }
    return parsed;
}

void CatalogueFields::Float(std::string_view key, float& out, float min) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    const std::optional<float> parsed = FloatValue(*value, Path(key));
    if (!parsed) return;
    if (*parsed < min) return FailAt(Path(key), "must be at least " + std::to_string(min));
    out = *parsed;
}

std::optional<std::string> CatalogueFields::StringValue(const nlohmann::json& value, const std::string& path,
                                                        bool allowEmpty) {
    if (!ok()) return std::nullopt;
    if (!value.is_string()) {
        FailAt(path, "expected a text");
        return std::nullopt;
    }
    if (value.get_ref<const std::string&>().empty() && !allowEmpty) {
        FailAt(path, "must not be empty");
        return std::nullopt;
    }
    return value.get<std::string>();
}

void CatalogueFields::String(std::string_view key, std::string& out, bool allowEmpty) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    if (auto text = StringValue(*value, Path(key), allowEmpty)) out = std::move(*text);
}

void CatalogueFields::Vec3(std::string_view key, engine::Vec3& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    if (!value->is_array() || value->size() != 3) return FailAt(Path(key), "expected three numbers [x, y, z]");
    // Collected aside, so a bad axis does not leave out half written. The fault names the axis by
    // position, [1] for y.
    engine::Vec3 parsed{0.0f};
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> axis = FloatValue((*value)[i], Path(key) + "[" + std::to_string(i) + "]");
        if (!axis) return;
        parsed[i] = *axis;
    }
    out = parsed;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> CatalogueFields::ColourValue(const nlohmann::json& value, const std::string& path) {
    if (!ok()) return std::nullopt;
    // Anything but a text becomes "" and fails the length test, so it gets the same message as a
    // misshapen colour.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // Alpha starts at 1, which makes the form without an alpha pair opaque.
    engine::Color parsed{0.0f, 0.0f, 0.0f, 1.0f};
    bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // The pairs start at 1, 3, 5 and 7, and i / 2 turns these into channels 0 to 3. In "#FF8000"
    // the pair "80" at i = 3 gives 128 / 255, about 0.502, for channel 1. The two allowed lengths
    // are odd, so text[i + 1] exists. A bad digit stores a useless channel, but it also ends the
    // loop and the colour is dropped.
    for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        shaped = high >= 0 && low >= 0;
        parsed[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!shaped) {
        FailAt(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return std::nullopt;
    }
    return parsed;
}

void CatalogueFields::Colour(std::string_view key, engine::Color& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    if (auto colour = ColourValue(*value, Path(key))) out = *colour;
}

void CatalogueFields::StringList(std::string_view key, std::vector<std::string>& out, bool allowEmptyItems) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    if (!value->is_array()) return FailAt(Path(key), "expected a list of texts");
    // An empty list is accepted and replaces what out held.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        auto item = StringValue((*value)[i], Path(key) + "[" + std::to_string(i) + "]", allowEmptyItems);
        if (!item) return;
        items.push_back(std::move(*item));
    }
    out = std::move(items);
}

void CatalogueFields::FloatList(std::string_view key, std::vector<float>& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return;
    if (!value->is_array()) return FailAt(Path(key), "expected a list of numbers");
    std::vector<float> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::optional<float> item = FloatValue((*value)[i], Path(key) + "[" + std::to_string(i) + "]");
        if (!item) return;
        items.push_back(*item);
    }
    out = std::move(items);
}

void CatalogueFields::Flags(std::string_view key, TypeUnlockSkin& out) {
    std::vector<TypeUnlockSkin> flags;
    EnumList(key, flags);
    // EnumList leaves flags empty on a fault; without this test a refused list would overwrite out
    // with NONE.
    if (!ok()) return;
    TypeUnlockSkin parsed = TypeUnlockSkin::NONE;
    for (TypeUnlockSkin flag : flags) parsed = parsed | flag;
    out = parsed;
}

void CatalogueFields::Finish() {
    // After a fault the silenced reads have left their keys unmarked, so the comparison would tell
    // nothing.
    if (!ok() || !value_.is_object()) return;
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!IsComment(it.key()) && !read_.contains(it.key())) return FailAt(Path(it.key()), "unknown member");
}
