#pragma once
#include <climits>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/catalogues/CatalogueError.h"
#include "engine/core/Math.h"
#include "framework/EnumTraits.h"
#include "framework/TypeUnlockSkin.h"

// Reads the members of one JSON object of a catalogue document. Every read checks that the
// member is there and of the right type; the first fault is recorded (file, member path,
// reason) and every later read does nothing, so a document loads whole or not at all.
// Finish() refuses members nobody read, which catches misspelt names. Members whose name
// starts with '_' are comments.
class CatalogueFields {
public:
    // `value` must be a JSON object; `path` is its member path ("" for the document).
    CatalogueFields(const nlohmann::json& value, std::string path, CatalogueError& error);

    bool ok() const { return error_.empty(); }
    // Records a fault at `member` (a name inside this object, or "" for the object itself).
    void Fail(std::string_view member, std::string message);

    void Int(std::string_view key, int& out, int min = INT_MIN);
    void Float(std::string_view key, float& out, float min = -std::numeric_limits<float>::max());
    // A text; empty only when allowEmpty.
    void String(std::string_view key, std::string& out, bool allowEmpty = false);
    // Three numbers: [x, y, z].
    void Vec3(std::string_view key, engine::Vec3& out);
    // A colour as "#RRGGBB" or "#RRGGBBAA".
    void Colour(std::string_view key, engine::Color& out);
    void StringList(std::string_view key, std::vector<std::string>& out, bool allowEmptyItems = false);
    void FloatList(std::string_view key, std::vector<float>& out);

    // A member's name of the enumeration, e.g. "Aqua_Man".
    template <NamedEnum E>
    void Enum(std::string_view key, E& out) {
        const nlohmann::json* value = Member(key);
        if (!value) return;
        if (auto parsed = EnumValue<E>(*value, Path(key))) out = *parsed;
    }
    // A list of flag names, e.g. ["COIN", "VIDEO"]; [] is NONE.
    void Flags(std::string_view key, TypeUnlockSkin& out);
    // A list of member names of E.
    template <NamedEnum E>
    void EnumList(std::string_view key, std::vector<E>& out) {
        const nlohmann::json* value = Member(key);
        if (!value) return;
        if (!value->is_array()) return FailAt(Path(key), "expected a list of " + std::string(EnumTraits<E>::typeName) + " names");
        std::vector<E> items;
        for (std::size_t i = 0; i < value->size(); ++i) {
            auto parsed = EnumValue<E>((*value)[i], Path(key) + "[" + std::to_string(i) + "]");
            if (!parsed) return;
            items.push_back(*parsed);
        }
        out = std::move(items);
    }

    // A nested object, read by read(CatalogueFields&) and then finished.
    template <class F>
    void Object(std::string_view key, F&& read) {
        const nlohmann::json* value = Member(key);
        if (!value) return;
        ReadObject(*value, Path(key), read);
    }
    // A list of objects; read(CatalogueFields&, T&) fills each element.
    template <class T, class F>
    void ObjectList(std::string_view key, std::vector<T>& out, F&& read) {
        const nlohmann::json* value = Member(key);
        if (!value) return;
        if (!value->is_array()) return FailAt(Path(key), "expected a list of objects");
        std::vector<T> items(value->size());
        for (std::size_t i = 0; i < value->size() && ok(); ++i)
            ReadObject((*value)[i], Path(key) + "[" + std::to_string(i) + "]",
                       [&](CatalogueFields& fields) { read(fields, items[i]); });
        if (ok()) out = std::move(items);
    }
    // An object keyed by member names of E; read(E, CatalogueFields&) reads each value, which
    // must itself be an object.
    template <NamedEnum E, class F>
    void EnumKeyedObjects(std::string_view key, F&& read) {
        EnumKeyed<E>(key, [&](E e, const nlohmann::json& value, const std::string& path) {
            ReadObject(value, path, [&](CatalogueFields& fields) { read(e, fields); });
        });
    }
    // An object keyed by member names of E; read(E, const json&, path) reads each value.
    template <NamedEnum E, class F>
    void EnumKeyed(std::string_view key, F&& read) {
        const nlohmann::json* value = Member(key);
        if (!value) return;
        if (!value->is_object())
            return FailAt(Path(key), "expected an object keyed by " + std::string(EnumTraits<E>::typeName) + " names");
        for (auto it = value->begin(); it != value->end() && ok(); ++it) {
            if (IsComment(it.key())) continue;
            const std::string path = Path(key) + "." + it.key();
            auto parsed = EnumFromName<E>(it.key());
            if (!parsed) return FailAt(path, UnknownName<E>(it.key()));
            read(*parsed, it.value(), path);
        }
    }

    // Reads a value that stands alone (a list element, a map value).
    std::optional<float> FloatValue(const nlohmann::json& value, const std::string& path);
    std::optional<std::string> StringValue(const nlohmann::json& value, const std::string& path, bool allowEmpty = false);
    std::optional<engine::Color> ColourValue(const nlohmann::json& value, const std::string& path);
    template <NamedEnum E>
    std::optional<E> EnumValue(const nlohmann::json& value, const std::string& path) {
        if (!ok()) return std::nullopt;
        if (!value.is_string()) {
            FailAt(path, "expected a " + std::string(EnumTraits<E>::typeName) + " name");
            return std::nullopt;
        }
        auto parsed = EnumFromName<E>(value.get_ref<const std::string&>());
        if (!parsed) FailAt(path, UnknownName<E>(value.get_ref<const std::string&>()));
        return parsed;
    }

    // Refuses every member that was not read.
    void Finish();

    static bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

    template <NamedEnum E>
    static std::optional<E> EnumFromName(std::string_view name) {
        for (const EnumMember<E>& member : EnumTraits<E>::members)
            if (member.name == name) return member.value;
        return std::nullopt;
    }

private:
    template <class F>
    void ReadObject(const nlohmann::json& value, const std::string& path, F&& read) {
        if (!ok()) return;
        if (!value.is_object()) return FailAt(path, "expected an object");
        CatalogueFields fields(value, path, error_);
        read(fields);
        fields.Finish();
    }
    template <NamedEnum E>
    static std::string UnknownName(std::string_view name) {
        std::string message = "unknown " + std::string(EnumTraits<E>::typeName) + " name \"" + std::string(name) + "\" (one of";
        for (const EnumMember<E>& member : EnumTraits<E>::members) message += " " + std::string(member.name);
        return message + ")";
    }

    // The member, or null after recording that it is missing.
    const nlohmann::json* Member(std::string_view key);
    std::string Path(std::string_view key) const;
    void FailAt(const std::string& path, std::string message);

    const nlohmann::json& value_;
    std::string path_;
    CatalogueError& error_;
    std::set<std::string, std::less<>> read_;
};
