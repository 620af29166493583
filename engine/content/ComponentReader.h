#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class DocumentBuilder;

// One accepted name of an enumeration value: r.Get("mode", c.mode, {{"Loop", Mode::Loop}, ...}).
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Reads the settings of one component of a content document (or of an object nested in them)
// into the component's fields. Handed to the registry's reader functions.
//
// Get* leaves `out` untouched and returns false when the field is absent (the component's own
// default stands). A field of the wrong type fails the whole document with an error naming the
// file, the object and the field; once failed, every further call does nothing and returns false.
// Every field of the document must be read by the reader: a field nobody reads is refused as
// unknown (a typo would otherwise be silently ignored). Keys starting with '_' are comments.
class ComponentReader {
public:
    bool Get(std::string_view key, bool& out) const;
    // A whole number (a number with a fraction is refused).
    bool Get(std::string_view key, int& out) const;
    bool Get(std::string_view key, float& out) const;
    bool Get(std::string_view key, double& out) const;
    bool Get(std::string_view key, std::string& out) const;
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
    bool Get(std::string_view key, std::vector<Vec3>& out) const;
    bool Get(std::string_view key, std::vector<Vec4>& out) const;

    // An enumeration by its underlying number.
    template <class E>
        requires std::is_enum_v<E>
    bool Get(std::string_view key, E& out) const {
        long long value = 0;
        if (!ReadEnum(key, value, nullptr, 0)) return false;
        out = static_cast<E>(value);
        return true;
    }
    // An enumeration by one of the given names, or by the number of one of them.
    template <class E>
        requires std::is_enum_v<E>
    bool Get(std::string_view key, E& out, std::initializer_list<EnumName<std::type_identity_t<E>>> names) const {
        std::vector<NamedValue> table;
        table.reserve(names.size());
        for (const auto& n : names) table.push_back({n.name, static_cast<long long>(n.value)});
        long long value = 0;
        if (!ReadEnum(key, value, table.data(), table.size())) return false;
        out = static_cast<E>(value);
        return true;
    }

    // As Get, but an absent field fails the document ("is required").
    template <class V>
    bool Require(std::string_view key, V& out) const {
        return Present(key, true) && Get(key, out);
    }
    template <class E>
        requires std::is_enum_v<E>
    bool Require(std::string_view key, E& out, std::initializer_list<EnumName<std::type_identity_t<E>>> names) const {
        return Present(key, true) && Get(key, out, names);
    }

    // A reference by object id ("target": "goal"; null for none), resolved once the whole document
    // is built. Handle<GameObject> takes the object; Handle<C> takes the object's component C
    // (the document fails when it has none). The handle must stay where it is until the load ends:
    // keep it in the component itself, or in a vector sized by GetRef or GetEach.
    template <class T>
    bool GetRef(std::string_view key, Handle<T>& out) const {
        return ReadRef(key, out, &ResolveTarget<T>, std::type_index(typeid(T)), false);
    }
    template <class T>
    bool RequireRef(std::string_view key, Handle<T>& out) const {
        return ReadRef(key, out, &ResolveTarget<T>, std::type_index(typeid(T)), true);
    }
    // An array of ids (null entries stay empty).
    template <class T>
    bool GetRef(std::string_view key, std::vector<Handle<T>>& out) const {
        std::size_t n = 0;
        if (!BeginArray(key, n)) return false;
        out.assign(n, Handle<T>());
        for (std::size_t i = 0; i < n; ++i)
            ReadRefElement(key, i, out[i], &ResolveTarget<T>, std::type_index(typeid(T)));
        return !failed();
    }

    // A nested settings object: read(const ComponentReader&) reads its fields.
    template <class F>
    bool GetStruct(std::string_view key, F&& read) const {
        ComponentReader sub;
        if (!Nested(key, sub)) return false;
        read(static_cast<const ComponentReader&>(sub));
        sub.CheckUnknown();
        return !failed();
    }
    // An array of settings objects: `out` is resized to the array's length (entries
    // default-constructed), then read(S& entry, const ComponentReader&) fills each.
    template <class S, class F>
    bool GetEach(std::string_view key, std::vector<S>& out, F&& read) const {
        std::size_t n = 0;
        if (!BeginArray(key, n)) return false;
        out.clear();
        out.resize(n);
        for (std::size_t i = 0; i < n && !failed(); ++i) {
            ComponentReader item;
            if (!Element(key, i, item)) break;
            read(out[i], static_cast<const ComponentReader&>(item));
            item.CheckUnknown();
        }
        return !failed();
    }

    // True when the field is present (null counts as present). Does not count as reading it.
    bool Has(std::string_view key) const;
    // Fails the document at this field with the reader's own complaint ("must be positive").
    void Fail(std::string_view key, std::string_view message) const;
    bool failed() const;
    // Id of the object whose component is being read.
    const std::string& objectId() const;

private:
    friend class DocumentBuilder;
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

    ComponentReader() = default;
    ComponentReader(DocumentBuilder& builder, const nlohmann::json& node, std::string objectId, std::string path,
                    std::string typeName);

    // Marks `key` read and returns its value, or null when absent (or already failed).
    const nlohmann::json* Take(std::string_view key) const;
    bool Present(std::string_view key, bool required) const;
    std::string FieldPath(std::string_view key) const;
    void FailAt(const std::string& field, std::string_view message) const;
    bool ReadEnum(std::string_view key, long long& out, const NamedValue* names, std::size_t count) const;
    bool ReadRef(std::string_view key, HandleBase& out, Resolve resolve, std::type_index type, bool required) const;
    void ReadRefElement(std::string_view key, std::size_t index, HandleBase& out, Resolve resolve,
                        std::type_index type) const;
    bool BeginArray(std::string_view key, std::size_t& count) const;
    bool Nested(std::string_view key, ComponentReader& sub) const;
    bool Element(std::string_view key, std::size_t index, ComponentReader& item) const;
    // Fails on the first field no Get asked for (reserved keys and '_' comments aside).
    void CheckUnknown(std::initializer_list<std::string_view> reserved = {}) const;
    template <class V>
    bool ReadValue(std::string_view key, V& out, const char* expected) const;

    DocumentBuilder* builder_ = nullptr;
    const nlohmann::json* node_ = nullptr;
    std::string objectId_;
    std::string path_;      // "components[1]", "components[1].wheel", ...
    std::string typeName_;  // the component type, for messages
    mutable std::vector<std::string> read_;
};

}  // namespace engine
