#pragma once
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/FieldEnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// Reads each listed member of `object` from the JSON key of the same name, so a setting is
// named once and the key cannot drift from the member:
//
//   registry.Register<Mover>("Mover", [](Mover& c, const engine::FieldReader& r) {
//       READ_FIELDS(r, c, speed, target, waypoints);        // r.Get("speed", c.speed); ...
//       READ_FIELD(r, c, mode, {{"Loop", Mover::Mode::Loop}, {"Once", Mover::Mode::Once}});
//       REQUIRE_FIELD(r, c, lane, engine::Between(0, 2));    // absent or outside: refused
//       READ_FIELD(r, c, wheel, [](Wheel& w, const engine::FieldReader& wr) { READ_FIELDS(wr, w, radius); });
//   });
//
// READ_FIELD / REQUIRE_FIELD take one member and pass what follows it on to Get / Require
// (enumeration names, Limits, Empty, or the reader of nested settings); both return whether the
// field was read. Where the JSON key differs from the member, call r.Get("key", c.member).
#define READ_FIELDS(reader, object, ...) \
    do { ENGINE_FIELDS_EACH_(Get, reader, object, __VA_ARGS__) } while (false)
#define REQUIRE_FIELDS(reader, object, ...) \
    do { ENGINE_FIELDS_EACH_(Require, reader, object, __VA_ARGS__) } while (false)
#define READ_FIELD(reader, object, member, ...) (reader).Get(#member, (object).member __VA_OPT__(, ) __VA_ARGS__)
#define REQUIRE_FIELD(reader, object, member, ...) \
    (reader).Require(#member, (object).member __VA_OPT__(, ) __VA_ARGS__)

// The machinery of READ_FIELDS: one call per listed member (up to 256).
#define ENGINE_FIELDS_EACH_(call, reader, object, ...) \
    __VA_OPT__(ENGINE_FIELDS_EXPAND_(ENGINE_FIELDS_STEP_(call, reader, object, __VA_ARGS__)))
#define ENGINE_FIELDS_STEP_(call, reader, object, member, ...) \
    (reader).call(#member, (object).member);                   \
    __VA_OPT__(ENGINE_FIELDS_AGAIN_ ENGINE_FIELDS_PARENS_(call, reader, object, __VA_ARGS__))
#define ENGINE_FIELDS_PARENS_ ()
#define ENGINE_FIELDS_AGAIN_() ENGINE_FIELDS_STEP_
#define ENGINE_FIELDS_EXPAND_(...) ENGINE_FIELDS_EXPAND3_(ENGINE_FIELDS_EXPAND3_(ENGINE_FIELDS_EXPAND3_(__VA_ARGS__)))
#define ENGINE_FIELDS_EXPAND3_(...) ENGINE_FIELDS_EXPAND2_(ENGINE_FIELDS_EXPAND2_(ENGINE_FIELDS_EXPAND2_(__VA_ARGS__)))
#define ENGINE_FIELDS_EXPAND2_(...) ENGINE_FIELDS_EXPAND1_(ENGINE_FIELDS_EXPAND1_(ENGINE_FIELDS_EXPAND1_(__VA_ARGS__)))
#define ENGINE_FIELDS_EXPAND1_(...) __VA_ARGS__

namespace engine {

namespace detail {
class DocumentBuilder;
class FieldSink;
}  // namespace detail
class FieldDocument;

// One accepted name of an enumeration value: READ_FIELD(r, c, mode, {{"Loop", Mode::Loop}, ...}).
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// The range a number must fall in: READ_FIELD(r, c, mass, engine::Above(0)).
struct Limits {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;  // low itself is refused
};
constexpr Limits AtLeast(double low) { return {low, std::numeric_limits<double>::infinity(), false}; }
constexpr Limits Above(double low) { return {low, std::numeric_limits<double>::infinity(), true}; }
constexpr Limits Between(double low, double high) { return {low, high, false}; }

// Whether a text (or each text of a list) may be "": READ_FIELD(r, c, note, engine::Empty::Allowed).
enum class Empty { Allowed, Refused };

// How a document treats what the readers do not say per field.
struct FieldRules {
    bool required = false;      // an absent field is refused (otherwise the default stands)
    bool nonEmptyText = false;  // "" is refused for texts unless a read says Empty::Allowed
    bool namesOnly = false;     // named enumerations by name only, not by number
    bool keepUnknown = false;   // fields nobody reads are let through (records from a newer game)
};

// Reads the fields of one JSON object (a component's settings, a catalogue, a stored record, or an
// object nested in them) into C++ members. The one way every module reads JSON settings.
//
// Get leaves `out` untouched and returns false when the field is absent (the member's default
// stands) unless the document's rules require every field. A field of the wrong shape or outside
// its Limits fails the whole document with an error naming the file, the object and the field
// path ("components[1].wheel.radius"); only the first fault is kept, and once failed every
// further call does nothing and returns false. Every field of the object must be read: one nobody
// reads is refused as unknown (a typo would otherwise be silently ignored). Keys starting with
// '_' are comments. Prefer READ_FIELDS (above) to spelling a key and its member twice.
class FieldReader {
public:
    bool Get(std::string_view key, bool& out) const;
    // A whole number (a number with a fraction is refused).
    bool Get(std::string_view key, int& out, Limits limits = {}) const;
    bool Get(std::string_view key, float& out, Limits limits = {}) const;
    bool Get(std::string_view key, double& out, Limits limits = {}) const;
    bool Get(std::string_view key, std::string& out) const;
    bool Get(std::string_view key, std::string& out, Empty empty) const;
    bool Get(std::string_view key, Vec2& out) const;
    bool Get(std::string_view key, Vec3& out) const;
    // Vec4 and Color are one type: [r, g, b] (alpha 1), [r, g, b, a], or "#RRGGBB" / "#RRGGBBAA"
    // (each channel / 255, no gamma conversion).
    bool Get(std::string_view key, Vec4& out) const;
    // Euler degrees [x, y, z], the engine's convention (z, then x, then y).
    bool Get(std::string_view key, Quat& out) const;
    bool Get(std::string_view key, std::vector<bool>& out) const;
    bool Get(std::string_view key, std::vector<int>& out) const;
    bool Get(std::string_view key, std::vector<float>& out) const;
    bool Get(std::string_view key, std::vector<std::string>& out) const;
    bool Get(std::string_view key, std::vector<std::string>& out, Empty empty) const;
    bool Get(std::string_view key, std::vector<Vec3>& out) const;
    bool Get(std::string_view key, std::vector<Vec4>& out) const;

    // An enumeration: by name when FieldEnumNames<E> names it (or by the number of a named value,
    // unless the rules say names only), otherwise by its number.
    template <class E>
        requires std::is_enum_v<E>
    bool Get(std::string_view key, E& out) const {
        long long value = 0;
        if constexpr (NamedField<E>) {
            const auto table = Table<E>(FieldEnumNames<E>::members);
            if (!ReadEnum(key, value, table.data(), table.size(), FieldEnumNames<E>::typeName)) return false;
        } else if (!ReadEnum(key, value, nullptr, 0, {})) {
            return false;
        }
        out = static_cast<E>(value);
        return true;
    }
    // An enumeration by one of the given names, or by the number of one of them.
    template <class E>
        requires std::is_enum_v<E>
    bool Get(std::string_view key, E& out, std::initializer_list<EnumName<std::type_identity_t<E>>> names) const {
        const auto table = Table<E>(names);
        long long value = 0;
        if (!ReadEnum(key, value, table.data(), table.size(), {})) return false;
        out = static_cast<E>(value);
        return true;
    }
    // An array of a named enumeration's names.
    template <NamedField E>
    bool Get(std::string_view key, std::vector<E>& out) const {
        const auto table = Table<E>(FieldEnumNames<E>::members);
        std::vector<long long> values;
        if (!ReadEnumList(key, values, table.data(), table.size(), FieldEnumNames<E>::typeName)) return false;
        out.clear();
        for (long long v : values) out.push_back(static_cast<E>(v));
        return true;
    }

    // A reference by object id ("target": "goal"; null for none), resolved once the whole document
    // is built. Handle<GameObject> takes the object; Handle<C> takes the object's component C
    // (the document fails when it has none). The handle must stay where it is until the load ends:
    // keep it in the component itself, or in a vector sized by this read or by a nested one.
    template <class T>
    bool Get(std::string_view key, Handle<T>& out) const {
        return ReadRef(key, out, &ResolveTarget<T>, std::type_index(typeid(T)), false);
    }
    // An array of ids (null entries stay empty).
    template <class T>
    bool Get(std::string_view key, std::vector<Handle<T>>& out) const {
        std::size_t n = 0;
        if (!BeginArray(key, n)) return false;
        out.assign(n, Handle<T>());
        for (std::size_t i = 0; i < n; ++i)
            ReadRefElement(key, i, out[i], &ResolveTarget<T>, std::type_index(typeid(T)));
        return !failed();
    }
    template <class T>
    bool GetRef(std::string_view key, Handle<T>& out) const {
        return Get(key, out);
    }
    template <class T>
    bool GetRef(std::string_view key, std::vector<Handle<T>>& out) const {
        return Get(key, out);
    }
    // A reference that must name an object (absent or null is refused).
    template <class T>
    bool RequireRef(std::string_view key, Handle<T>& out) const {
        return ReadRef(key, out, &ResolveTarget<T>, std::type_index(typeid(T)), true);
    }

    // A field with a reading of its own: read(const FieldReader&, std::string_view key, S& out),
    // e.g. a name looked up in a library. It reads the field with Get and fails it with Fail.
    template <class S, class F>
        requires std::is_invocable_v<F&, const FieldReader&, std::string_view, S&>
    bool Get(std::string_view key, S& out, F&& read) const {
        if (!Has(key) && !rules_.required) return false;
        read(*this, key, out);
        return !failed();
    }
    // A nested settings object: read(S& out, const FieldReader&) reads its fields.
    template <class S, class F>
        requires std::is_invocable_v<F&, S&, const FieldReader&>
    bool Get(std::string_view key, S& out, F&& read) const {
        return GetStruct(key, [&](const FieldReader& sub) { read(out, sub); });
    }
    // An array of settings objects: `out` is resized to the array's length (entries
    // default-constructed), then read(S& entry, const FieldReader&) fills each.
    template <class S, class F>
        requires std::is_invocable_v<F&, S&, const FieldReader&>
    bool Get(std::string_view key, std::vector<S>& out, F&& read) const {
        std::size_t n = 0;
        if (!BeginArray(key, n)) return false;
        out.clear();
        out.resize(n);
        for (std::size_t i = 0; i < n && !failed(); ++i) {
            FieldReader item;
            if (!Element(key, i, item)) break;
            read(out[i], static_cast<const FieldReader&>(item));
            item.CheckUnknown();
        }
        return !failed();
    }
    // An object keyed by a named enumeration's names ({"Water": ..., "Lava": ...}); each value is
    // read as a V by Get, with `more` passed on (a reader of nested settings, Limits, ...).
    // A reading of the whole table's own (above) is not one of those.
    template <NamedField E, class V, class... More>
        requires(!(std::is_invocable_v<More&, const FieldReader&, std::string_view, std::map<E, V>&> || ...))
    bool Get(std::string_view key, std::map<E, V>& out, More&&... more) const {
        std::map<E, V> entries;
        const auto table = Table<E>(FieldEnumNames<E>::members);
        GetStruct(key, [&](const FieldReader& sub) {
            for (const std::string& name : sub.Keys()) {
                long long value = 0;
                if (!sub.FindName(name, value, table.data(), table.size(), FieldEnumNames<E>::typeName)) return;
                if (!sub.Get(name, entries[static_cast<E>(value)], more...)) return;
            }
        });
        if (failed()) return false;
        out = std::move(entries);
        return true;
    }
    // A nested settings object read by read(const FieldReader&).
    template <class F>
    bool GetStruct(std::string_view key, F&& read) const {
        FieldReader sub;
        if (!Nested(key, sub)) return false;
        read(static_cast<const FieldReader&>(sub));
        sub.CheckUnknown();
        return !failed();
    }

    // As Get, but an absent field fails the document ("is required"); a reference must name an object.
    template <class V, class... More>
    bool Require(std::string_view key, V& out, More&&... more) const {
        return Present(key, true) && Get(key, out, std::forward<More>(more)...);
    }
    template <class E>
        requires std::is_enum_v<E>
    bool Require(std::string_view key, E& out, std::initializer_list<EnumName<std::type_identity_t<E>>> names) const {
        return Present(key, true) && Get(key, out, names);
    }
    template <class T>
    bool Require(std::string_view key, Handle<T>& out) const {
        return RequireRef(key, out);
    }

    // True when the field is present (null counts as present). Does not count as reading it.
    bool Has(std::string_view key) const;
    // The object's keys in order, comments left out. Does not count as reading them.
    std::vector<std::string> Keys() const;
    // Fails the document at this field (a key, or a key with an index: "list[2]") with the
    // reader's own complaint ("must be positive"); an empty key names the object itself.
    void Fail(std::string_view key, std::string_view message) const;
    bool failed() const;
    // Id of the object whose component is being read (empty outside scene documents).
    const std::string& objectId() const;

private:
    friend class detail::DocumentBuilder;
    friend class FieldDocument;
    struct NamedValue {
        std::string_view name;
        long long value;
    };
    using Resolve = Object* (*)(GameObject&);

    template <class T>
    static Object* ResolveTarget(GameObject& object) {
        if constexpr (std::is_same_v<T, GameObject>) return &object;
        else return object.GetComponent<T>();
    }
    template <class E, class Names>
    static std::vector<NamedValue> Table(const Names& names) {
        std::vector<NamedValue> table;
        for (const auto& n : names) table.push_back({n.name, static_cast<long long>(n.value)});
        return table;
    }

    FieldReader() = default;
    // `node` is the JSON object read (a nlohmann::json, known only to the sources).
    FieldReader(detail::FieldSink& sink, const void* node, std::string objectId, std::string path, std::string typeName,
                FieldRules rules);

    // Marks `key` read and returns its value (a nlohmann::json), or null when absent (or already failed).
    const void* Take(std::string_view key) const;
    bool Present(std::string_view key, bool required) const;
    std::string FieldPath(std::string_view key) const;
    void FailAt(const std::string& field, std::string_view message) const;
    bool FindName(std::string_view key, long long& out, const NamedValue* names, std::size_t count,
                  std::string_view typeName) const;
    static std::string Describe(const NamedValue* names, std::size_t count, std::string_view typeName);
    bool ConvertEnum(const void* node, const std::string& field, long long& out, const NamedValue* names,
                     std::size_t count, std::string_view typeName) const;
    bool ReadEnum(std::string_view key, long long& out, const NamedValue* names, std::size_t count,
                  std::string_view typeName) const;
    bool ReadEnumList(std::string_view key, std::vector<long long>& out, const NamedValue* names, std::size_t count,
                      std::string_view typeName) const;
    bool ReadRef(std::string_view key, HandleBase& out, Resolve resolve, std::type_index type, bool required) const;
    void ReadRefElement(std::string_view key, std::size_t index, HandleBase& out, Resolve resolve,
                        std::type_index type) const;
    bool BeginArray(std::string_view key, std::size_t& count) const;
    bool Nested(std::string_view key, FieldReader& sub) const;
    bool Element(std::string_view key, std::size_t index, FieldReader& item) const;
    // Fails on the first field no Get asked for (reserved keys and '_' comments aside).
    void CheckUnknown(std::initializer_list<std::string_view> reserved = {}) const;
    template <class V>
    bool ReadValue(std::string_view key, V& out, std::string_view expected) const;
    template <class V>
    bool ReadList(std::string_view key, std::vector<V>& out, std::string_view expected) const;
    template <class V>
    bool CheckLimits(std::string_view key, V value, Limits limits) const;
    bool CheckText(std::string_view key, const std::string& text, Empty empty) const;

    detail::FieldSink* sink_ = nullptr;
    const void* node_ = nullptr;
    std::string objectId_;
    std::string path_;      // "components[1]", "components[1].wheel", "" for a document's top
    std::string typeName_;  // the component type, for messages
    FieldRules rules_;
    mutable std::vector<std::string> read_;
};

}  // namespace engine
