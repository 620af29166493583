/*
 * Reads the fields of one JSON object into typed values and reports mismatches to the
 * DocumentBuilder. A typed Get passes through ReadValue, where Take finds the key and marks it
 * read and a Convert overload checks its shape. Nested objects and array elements get a reader of
 * their own, with a longer path and a separate list of read keys. References to objects are queued
 * on the builder instead of being resolved here. CheckUnknown has to run last, since it refuses
 * whatever key no earlier call has marked.
 */
#include "engine/content/ComponentReader.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/content/DocumentBuilder.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Builder = DocumentBuilder;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each overload: false when the JSON value does not have the shape of V.
bool Convert(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool Convert(const json& v, int& out) {
    long long n = 0;
    // Passing int's own limits is what makes the narrowing cast below lossless.
    if (!Builder::ToInt(v, INT_MIN, INT_MAX, n)) return false;
    out = static_cast<int>(n);
    return true;
}
bool Convert(const json& v, float& out) { return Builder::ToFloat(v, out); }
bool Convert(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
bool Convert(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
// Needs exactly N numbers and fills a temporary first, so a bad element leaves `out` untouched.
// `out` must point at N floats in a row; the callers pass &x and rely on the other components
// following it.
template <int N>
bool ConvertFloats(const json& v, float* out) {
    if (!v.is_array() || v.size() != N) return false;
    float tmp[N];
    for (int i = 0; i < N; ++i)
        if (!Builder::ToFloat(v[static_cast<std::size_t>(i)], tmp[i])) return false;
    std::copy(tmp, tmp + N, out);
    return true;
}
bool Convert(const json& v, Vec2& out) { return ConvertFloats<2>(v, &out.x); }
bool Convert(const json& v, Vec3& out) { return ConvertFloats<3>(v, &out.x); }
bool Convert(const json& v, Vec4& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // '#' plus six or eight digits.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha starts at 1 and is overwritten only by the eight-digit form.
        float channels[4] = {0, 0, 0, 1};
        // Channel i takes the digits at 1 + 2i and 2 + 2i, so 7 characters give three rounds and 9
        // give four. "#FF8000" becomes 1, 128/255 (about 0.502), 0 and alpha 1.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    // Three numbers are a colour without alpha; any other length falls through to the four-number
    // check.
    if (v.is_array() && v.size() == 3) {
        Vec3 rgb;
        if (!ConvertFloats<3>(v, &rgb.x)) return false;
        out = Vec4(rgb, 1.0f);
        return true;
    }
    return ConvertFloats<4>(v, &out.x);
}
bool Convert(const json& v, Quat& out) {
    Vec3 euler;
    if (!ConvertFloats<3>(v, &euler.x)) return false;
    out = QuatFromEuler(euler);
    return true;
}
// The element overloads must be declared above this template, as argument-dependent lookup would
// not find those for types such as int or float.
template <class E>
bool Convert(const json& v, std::vector<E>& out) {
    if (!v.is_array()) return false;
    std::vector<E> tmp(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Converted through a local because std::vector<bool> cannot hand out a bool& to its
        // elements. One bad element refuses the whole array and leaves `out` as it was.
        E e{};
        if (!Convert(v[i], e)) return false;
        tmp[i] = e;
    }
    out = std::move(tmp);
    return true;
}

}  // namespace

// Only the address of `node` is kept, so the JSON document must outlive the reader.
ComponentReader::ComponentReader(DocumentBuilder& builder, const json& node, std::string objectId, std::string path,
                                 std::string typeName)
    : builder_(&builder),
      node_(&node),
      objectId_(std::move(objectId)),
      path_(std::move(path)),
      typeName_(std::move(typeName)) {}

// A default-constructed reader has no builder and counts as failed, so nothing is read through it
// until Nested or Element has filled it in.
bool ComponentReader::failed() const { return !builder_ || builder_->failed(); }

const std::string& ComponentReader::objectId() const { return objectId_; }

// "components[1]" and "wheel" give "components[1].wheel".
std::string ComponentReader::FieldPath(std::string_view key) const { return path_ + "." + std::string(key); }

void ComponentReader::FailAt(const std::string& field, std::string_view message) const {
    if (!builder_) return;
    builder_->Fail(objectId_, field, std::string(message) + " (in " + typeName_ + ")");
}

void ComponentReader::Fail(std::string_view key, std::string_view message) const { FailAt(FieldPath(key), message); }

bool ComponentReader::Has(std::string_view key) const {
    return node_ && node_->is_object() && node_->find(key) != node_->end();
}

const json* ComponentReader::Take(std::string_view key) const {
    if (failed() || !node_) return nullptr;
    const auto it = node_->find(key);
    if (it == node_->end()) return nullptr;
    // Marked before the value is checked, and once however often it is read. The list is mutable
    // because the whole reading interface is const.
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

// Looks without marking the key as read; the Get or Take that follows does that. A null value
// counts as present.
bool ComponentReader::Present(std::string_view key, bool required) const {
    if (failed()) return false;
    if (Has(key)) return true;
    if (required) Fail(key, "is required");
    return false;
}

template <class V>
bool ComponentReader::ReadValue(std::string_view key, V& out, const char* expected) const {
    const json* value = Take(key);
    // Absent and already failed look the same here, and neither reports anything new.
    if (!value) return false;
    if (!Convert(*value, out)) {
        Fail(key, Builder::Expected(expected, *value));
        return false;
    }
    return true;
}

bool ComponentReader::Get(std::string_view key, bool& out) const { return ReadValue(key, out, "true or false"); }
bool ComponentReader::Get(std::string_view key, int& out) const { return ReadValue(key, out, "a whole number"); }
bool ComponentReader::Get(std::string_view key, float& out) const { return ReadValue(key, out, "a number"); }
bool ComponentReader::Get(std::string_view key, double& out) const { return ReadValue(key, out, "a number"); }
bool ComponentReader::Get(std::string_view key, std::string& out) const { return ReadValue(key, out, "a string"); }
bool ComponentReader::Get(std::string_view key, Vec2& out) const { return ReadValue(key, out, "[x, y]"); }
bool ComponentReader::Get(std::string_view key, Vec3& out) const { return ReadValue(key, out, "[x, y, z]"); }
bool ComponentReader::Get(std::string_view key, Vec4& out) const {
    return ReadValue(key, out, "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
}
bool ComponentReader::Get(std::string_view key, Quat& out) const {
    return ReadValue(key, out, "Euler degrees [x, y, z]");
}
bool ComponentReader::Get(std::string_view key, std::vector<bool>& out) const {
    return ReadValue(key, out, "an array of true/false");
}
bool ComponentReader::Get(std::string_view key, std::vector<int>& out) const {
    return ReadValue(key, out, "an array of whole numbers");
}
bool ComponentReader::Get(std::string_view key, std::vector<float>& out) const {
    return ReadValue(key, out, "an array of numbers");
}
bool ComponentReader::Get(std::string_view key, std::vector<std::string>& out) const {
    return ReadValue(key, out, "an array of strings");
}
bool ComponentReader::Get(std::string_view key, std::vector<Vec3>& out) const {
    return ReadValue(key, out, "an array of [x, y, z]");
}
bool ComponentReader::Get(std::string_view key, std::vector<Vec4>& out) const {
    return ReadValue(key, out, "an array of colours");
}

// Accepts a listed name or number, or any whole number when no names are given. `out` is written
// only on success.
bool ComponentReader::ReadEnum(std::string_view key, long long& out, const NamedValue* names, std::size_t count) const {
    const json* value = Take(key);
    if (!value) return false;
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string(names[i].name);
    // Without names, a string falls through to the number check and is refused there with the
    // plainer message.
    if (value->is_string() && count > 0) {
        const std::string& text = value->get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (names[i].name == text) {
                out = names[i].value;
                return true;
            }
        Fail(key, "'" + text + "' is not one of: " + choices);
        return false;
    }
    long long number = 0;
    // The full range is allowed because the cast to the enumeration happens in the calling
    // template.
    if (!Builder::ToInt(*value, LLONG_MIN, LLONG_MAX, number)) {
        Fail(key, Builder::Expected(count > 0 ? "a name or a whole number" : "a whole number", *value));
        return false;
    }
    if (count > 0) {
        // A number must belong to a listed name: with values 0 and 1 listed, 7 is refused.
        const bool listed = std::any_of(names, names + count, [&](const NamedValue& n) { return n.value == number; });
        if (!listed) {
            Fail(key, std::to_string(number) + " is not the number of any of: " + choices);
            return false;
        }
    }
    out = number;
    return true;
}

bool ComponentReader::ReadRef(std::string_view key, HandleBase& out, Resolve resolve, std::type_index type,
                              bool required) const {
    // Has to come before Take, which returns null for a missing key without reporting it.
    if (required && !Present(key, true)) return false;
    const json* value = Take(key);
    if (!value) return false;
    if (value->is_null()) {
        if (required) {
            Fail(key, "is required (the id of an object)");
            return false;
        }
        // An explicit null clears the handle, whereas an absent field leaves its default alone.
        out.Reset();
        return true;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(key, Builder::Expected("the id of an object", *value));
        return false;
    }
    // Passes on the handle's address together with the field path, and the handle is not filled
    // yet when this returns true.
    builder_->AddReference({&out, value->get<std::string>(), objectId_, FieldPath(key), resolve, type});
    return true;
}

void ComponentReader::ReadRefElement(std::string_view key, std::size_t index, HandleBase& out, Resolve resolve,
                                     std::type_index type) const {
    if (failed()) return;
    // Does not check the lookup: BeginArray must have succeeded for this key and `index` must be
    // below its count.
    const json& value = (*node_->find(key))[index];
    const std::string field = FieldPath(key) + "[" + std::to_string(index) + "]";
    // GetRef has already filled the vector with empty handles, so a null entry needs no work.
    if (value.is_null()) return;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        FailAt(field, Builder::Expected("the id of an object", value));
        return;
    }
    builder_->AddReference({&out, value.get<std::string>(), objectId_, field, resolve, type});
}

// Marks the whole array as read; its elements are then checked one at a time. `count` is left
// alone on failure.
bool ComponentReader::BeginArray(std::string_view key, std::size_t& count) const {
    const json* value = Take(key);
    if (!value) return false;
    if (!value->is_array()) {
        Fail(key, Builder::Expected("an array", *value));
        return false;
    }
    count = value->size();
    return true;
}

bool ComponentReader::Nested(std::string_view key, ComponentReader& sub) const {
    const json* value = Take(key);
    if (!value) return false;
    if (!value->is_object()) {
        Fail(key, Builder::Expected("an object", *value));
        return false;
    }
    // The new reader starts with an empty list of read keys, so the caller must run CheckUnknown
    // on it separately; this reader marks only the outer key.
    sub = ComponentReader(*builder_, *value, objectId_, FieldPath(key), typeName_);
    return true;
}

// Relies on BeginArray in the same way as ReadRefElement, but a null entry is an error here. The
// path gains the index, as in "wheels[2]".
bool ComponentReader::Element(std::string_view key, std::size_t index, ComponentReader& item) const {
    const json& value = (*node_->find(key))[index];
    const std::string field = FieldPath(key) + "[" + std::to_string(index) + "]";
    if (!value.is_object()) {
        FailAt(field, Builder::Expected("an object", value));
        return false;
    }
    item = ComponentReader(*builder_, value, objectId_, field, typeName_);
    return true;
}

// Compares the object's keys with those Take has recorded, so calling it before all fields are
// read would refuse valid ones. `reserved` lists keys accepted without having been read.
void ComponentReader::CheckUnknown(std::initializer_list<std::string_view> reserved) const {
    // After a failure Take stops marking keys, so the remaining fields would wrongly look unknown.
    if (failed() || !node_) return;
    for (const auto& [key, value] : node_->items()) {
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
        Fail(key, "unknown field");
        return;
    }
}

}  // namespace engine
