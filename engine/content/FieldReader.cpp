/*
 * Turns JSON values into typed settings and reports faults with the object id and full field path.
 * Most reads go through Take, which finds the key and notes it as read; a conversion, then any
 * limit or text check follows, and the caller's variable is written last. Faults go to a shared
 * sink, and once it has failed, Take returns null, so later reads do nothing. CheckUnknown
 * compares the noted keys with those in the document, so it belongs after all reads. Nested and
 * Element make readers for inner objects on the same sink.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/content/detail/FieldSink.h"
#include "engine/content/detail/JsonValues.h"

namespace engine {
namespace {

using json = nlohmann::json;
using detail::JsonValues;

// Nodes travel as void pointers; each one must point to an nlohmann::json value, since the cast
// checks nothing.
const json& Json(const void* node) { return *static_cast<const json*>(node); }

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
    // The bounds passed here are those of int, so the narrowing below cannot lose digits.
    if (!JsonValues::ToInt(v, INT_MIN, INT_MAX, n)) return false;
    out = static_cast<int>(n);
    return true;
}
bool Convert(const json& v, float& out) { return JsonValues::ToFloat(v, out); }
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
// Needs exactly N numbers and writes N floats starting at out, so the callers' &out.x relies on
// the components lying one after another in memory.
template <int N>
bool ConvertFloats(const json& v, float* out) {
    if (!v.is_array() || v.size() != N) return false;
    // Collected aside first, so a bad third number does not leave the first two in out.
    float tmp[N];
    for (int i = 0; i < N; ++i)
        if (!JsonValues::ToFloat(v[static_cast<std::size_t>(i)], tmp[i])) return false;
    std::copy(tmp, tmp + N, out);
    return true;
}
bool Convert(const json& v, Vec2& out) { return ConvertFloats<2>(v, &out.x); }
bool Convert(const json& v, Vec3& out) { return ConvertFloats<3>(v, &out.x); }
// Accepts text or an array. "#FF8000" gives 255/255, 128/255 and 0/255, about (1, 0.502, 0), and
// alpha stays 1; two more digits set alpha.
bool Convert(const json& v, Vec4& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float channels[4] = {0, 0, 0, 1};
        // Each pass takes the two digits at 1 + 2i and 2 + 2i: seven characters give three passes,
        // nine give four, which matches the size of channels.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    // Three numbers are a colour without alpha, which becomes opaque.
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

// Formats numbers for messages: 5.0 becomes "5" and 0.25 stays "0.25". The 1e15 bound keeps the
// cast to long long within range.
std::string Number(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Index(std::string field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

constexpr std::string_view kColour = "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"";

}  // namespace

FieldReader::FieldReader(detail::FieldSink& sink, const void* node, std::string objectId, std::string path,
                         std::string typeName, FieldRules rules)
    : sink_(&sink),
      node_(node),
      objectId_(std::move(objectId)),
      path_(std::move(path)),
      typeName_(std::move(typeName)),
      rules_(rules) {}

// A reader without a sink, such as a default-constructed one, counts as failed, so reads through
// Take return false instead of following a null pointer.
bool FieldReader::failed() const { return !sink_ || sink_->failed(); }

const std::string& FieldReader::objectId() const { return objectId_; }

// Within "items[2]" the key "price" becomes "items[2].price". An empty key means the reader's own
// object.
std::string FieldReader::FieldPath(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

// Takes a finished path, while Fail takes a key and prepends this reader's path. Passing a
// finished path to Fail would repeat the prefix.
void FieldReader::FailAt(const std::string& field, std::string_view message) const {
    if (!sink_) return;
    std::string text(message);
    if (!typeName_.empty()) text += " (in " + typeName_ + ")";
    sink_->Fail(objectId_, field, std::move(text));
}

void FieldReader::Fail(std::string_view key, std::string_view message) const { FailAt(FieldPath(key), message); }

bool FieldReader::Has(std::string_view key) const {
    return node_ && Json(node_).is_object() && Json(node_).find(key) != Json(node_).end();
}

// Listing keys does not mark them as read, so CheckUnknown still refuses those that nobody takes
// afterwards.
std::vector<std::string> FieldReader::Keys() const {
    std::vector<std::string> keys;
    if (!node_ || !Json(node_).is_object()) return keys;
    for (const auto& [key, value] : Json(node_).items())
        if (key.empty() || key[0] != '_') keys.push_back(key);
    return keys;
}

const void* FieldReader::Take(std::string_view key) const {
    if (failed() || !node_) return nullptr;
    const auto it = Json(node_).find(key);
    if (it == Json(node_).end()) {
        // Under the required rule absence is a fault; otherwise the caller gets false with no
        // error and its variable keeps the default.
        if (rules_.required) Fail(key, "is required");
        return nullptr;
    }
    // Noted before the value's type is checked, and once even if the key is read repeatedly.
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

// Unlike Take, this demands the key when the caller asks, whatever the rules say, and does not
// mark it as read.
bool FieldReader::Present(std::string_view key, bool required) const {
    if (failed()) return false;
    if (Has(key)) return true;
    if (required) Fail(key, "is required");
    return false;
}

template <class V>
bool FieldReader::ReadValue(std::string_view key, V& out, std::string_view expected) const {
    const void* value = Take(key);
    if (!value) return false;
    // Parsed into a temporary, so a value of the wrong shape leaves out untouched.
    V parsed{};
    if (!Convert(Json(value), parsed)) {
        Fail(key, JsonValues::Expected(expected, Json(value)));
        return false;
    }
    out = std::move(parsed);
    return true;
}

// Element by element, so a fault names the element: "list[2]: expected a number".
template <class V>
bool FieldReader::ReadList(std::string_view key, std::vector<V>& out, std::string_view expected) const {
    std::size_t n = 0;
    if (!BeginArray(key, n)) return false;
    // BeginArray has just found this key, so the iterator is valid without another check.
    const json& array = *Json(node_).find(key);
    std::vector<V> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A separate item is needed because an element of std::vector<bool> is a proxy and cannot
        // bind to the bool& that Convert takes.
        V item{};
        if (!Convert(array[i], item)) {
            FailAt(Index(FieldPath(key), i), JsonValues::Expected(expected, array[i]));
            return false;
        }
        items[i] = std::move(item);
    }
    out = std::move(items);
    return true;
}

template <class V>
bool FieldReader::CheckLimits(std::string_view key, V value, Limits limits) const {
    // With an open lower limit of 0 and the default upper limit, 0 fails 0 > 0 and reads "must be
    // positive, not 0". With limits 0 to 10, 12 reads "must be 0 to 10, not 12".
    const double v = static_cast<double>(value);
    const bool low = limits.lowOpen ? v > limits.low : v >= limits.low;
    if (low && v <= limits.high) return true;
    std::string message;
    if (limits.high != Limits{}.high)
        message = "must be " + Number(limits.low) + " to " + Number(limits.high);
    else if (limits.low == 0.0)
        message = limits.lowOpen ? "must be positive" : "must not be negative";
    else
        message = (limits.lowOpen ? "must be above " : "must be at least ") + Number(limits.low);
    Fail(key, message + ", not " + Number(v));
    return false;
}

bool FieldReader::CheckText(std::string_view key, const std::string& text, Empty empty) const {
    if (!text.empty() || empty == Empty::Allowed) return true;
    Fail(key, "must not be empty");
    return false;
}

bool FieldReader::Get(std::string_view key, bool& out) const { return ReadValue(key, out, "true or false"); }
bool FieldReader::Get(std::string_view key, int& out, Limits limits) const {
    const void* node = Take(key);
    if (!node) return false;
    long long v = 0;
    // Converted over the full long long range first, so 3000000000, a whole number above INT_MAX,
    // gets the range message below and not "expected a whole number".
    if (!JsonValues::ToInt(Json(node), LLONG_MIN, LLONG_MAX, v)) {
        Fail(key, JsonValues::Expected("a whole number", Json(node)));
        return false;
    }
    if (v < INT_MIN || v > INT_MAX) {
        Fail(key, "out of the 32-bit range");
        return false;
    }
    // Checked while still a long long; narrowing comes last.
    if (!CheckLimits(key, v, limits)) return false;
    out = static_cast<int>(v);
    return true;
}
bool FieldReader::Get(std::string_view key, float& out, Limits limits) const {
    float v = 0;
    if (!ReadValue(key, v, "a number") || !CheckLimits(key, v, limits)) return false;
    out = v;
    return true;
}
bool FieldReader::Get(std::string_view key, double& out, Limits limits) const {
    double v = 0;
    if (!ReadValue(key, v, "a number") || !CheckLimits(key, v, limits)) return false;
    out = v;
    return true;
}
bool FieldReader::Get(std::string_view key, std::string& out) const {
    // The document's rules decide whether empty text passes; the overload with an Empty argument
    // lets one field override them.
    return Get(key, out, rules_.nonEmptyText ? Empty::Refused : Empty::Allowed);
}
bool FieldReader::Get(std::string_view key, std::string& out, Empty empty) const {
    std::string v;
    if (!ReadValue(key, v, "a string") || !CheckText(key, v, empty)) return false;
    out = std::move(v);
    return true;
}
bool FieldReader::Get(std::string_view key, Vec2& out) const { return ReadValue(key, out, "[x, y]"); }
bool FieldReader::Get(std::string_view key, Vec3& out) const { return ReadValue(key, out, "[x, y, z]"); }
bool FieldReader::Get(std::string_view key, Vec4& out) const { return ReadValue(key, out, kColour); }
bool FieldReader::Get(std::string_view key, Quat& out) const { return ReadValue(key, out, "Euler degrees [x, y, z]"); }
bool FieldReader::Get(std::string_view key, std::vector<bool>& out) const { return ReadList(key, out, "true or false"); }
bool FieldReader::Get(std::string_view key, std::vector<int>& out) const { return ReadList(key, out, "a whole number"); }
bool FieldReader::Get(std::string_view key, std::vector<float>& out) const { return ReadList(key, out, "a number"); }
bool FieldReader::Get(std::string_view key, std::vector<std::string>& out) const {
    return Get(key, out, rules_.nonEmptyText ? Empty::Refused : Empty::Allowed);
}
bool FieldReader::Get(std::string_view key, std::vector<std::string>& out, Empty empty) const {
    std::vector<std::string> items;
    if (!ReadList(key, items, "a string")) return false;
    // The index is added to the bare key, since CheckText reports through Fail, which adds the
    // path in front.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!CheckText(Index(std::string(key), i), items[i], empty)) return false;
    out = std::move(items);
    return true;
}
bool FieldReader::Get(std::string_view key, std::vector<Vec3>& out) const { return ReadList(key, out, "[x, y, z]"); }
bool FieldReader::Get(std::string_view key, std::vector<Vec4>& out) const { return ReadList(key, out, kColour); }

// With the type name "Mode" and the names Loop and Once this gives "a Mode (one of: Loop, Once)";
// without a type name, "one of: Loop, Once".
std::string FieldReader::Describe(const NamedValue* names, std::size_t count, std::string_view typeName) {
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string(names[i].name);
    if (typeName.empty()) return "one of: " + choices;
    return "a " + std::string(typeName) + " (one of: " + choices + ")";
}

// Here the key itself is the enumeration name, as in an object keyed by enumeration values; the
// value stored under it is not looked at.
bool FieldReader::FindName(std::string_view key, long long& out, const NamedValue* names, std::size_t count,
                           std::string_view typeName) const {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i].name == key) {
            out = names[i].value;
            return true;
        }
    Fail(key, "'" + std::string(key) + "' is not " + Describe(names, count, typeName));
    return false;
}

// Text is matched against the listed names, case included. Anything else must be a whole number,
// and if names are listed, the number of one of them. Text with no names listed ends in the "a
// whole number" error.
bool FieldReader::ConvertEnum(const void* node, const std::string& field, long long& out, const NamedValue* names,
                              std::size_t count, std::string_view typeName) const {
    const json& value = Json(node);
    if (value.is_string() && count > 0) {
        const std::string& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (names[i].name == text) {
                out = names[i].value;
                return true;
            }
        FailAt(field, "'" + text + "' is not " + Describe(names, count, typeName));
        return false;
    }
    // The rule bites only when the enumeration has a type name; names listed without one still
    // accept their numbers.
    const bool namesOnly = count > 0 && !typeName.empty() && rules_.namesOnly;
    long long number = 0;
    if (namesOnly || !JsonValues::ToInt(value, LLONG_MIN, LLONG_MAX, number)) {
        const std::string expected = namesOnly   ? "a " + std::string(typeName) + " name"
                                     : count > 0 ? "a name or a whole number"
                                                 : "a whole number";
        FailAt(field, JsonValues::Expected(expected, value));
        return false;
    }
    // Stops a number that matches no listed value from being cast to the enumeration.
    if (count > 0 && std::none_of(names, names + count, [&](const NamedValue& n) { return n.value == number; })) {
        FailAt(field, std::to_string(number) + " is not the number of " + Describe(names, count, typeName));
        return false;
    }
    out = number;
    return true;
}

bool FieldReader::ReadEnum(std::string_view key, long long& out, const NamedValue* names, std::size_t count,
                           std::string_view typeName) const {
    const void* node = Take(key);
    return node && ConvertEnum(node, FieldPath(key), out, names, count, typeName);
}

bool FieldReader::ReadEnumList(std::string_view key, std::vector<long long>& out, const NamedValue* names,
                               std::size_t count, std::string_view typeName) const {
    std::size_t n = 0;
    if (!BeginArray(key, n)) return false;
    const json& array = *Json(node_).find(key);
    std::vector<long long> values(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!ConvertEnum(&array[i], Index(FieldPath(key), i), values[i], names, count, typeName)) return false;
    out = std::move(values);
    return true;
}

bool FieldReader::ReadRef(std::string_view key, HandleBase& out, Resolve resolve, std::type_index type,
                          bool required) const {
    // Asked before Take, which complains about a missing key only when the rules require every
    // field.
    if (required && !Present(key, true)) return false;
    const void* node = Take(key);
    if (!node) return false;
    const json& value = Json(node);
    // An explicit null clears an optional reference, whereas a missing key leaves the handle as it
    // was.
    if (value.is_null()) {
        if (required) {
            Fail(key, "is required (the id of an object)");
            return false;
        }
        out.Reset();
        return true;
    }
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(key, JsonValues::Expected("the id of an object", value));
        return false;
    }
    // The sink gets the handle's address and the id, so true means the request was accepted, not
    // that an object with this id was found. A sink without objects, like FieldDocument's, answers
    // false.
    if (!sink_->AddReference({&out, value.get<std::string>(), objectId_, FieldPath(key), resolve, type})) {
        Fail(key, "only scene and template documents hold objects to refer to");
        return false;
    }
    return true;
}

void FieldReader::ReadRefElement(std::string_view key, std::size_t index, HandleBase& out, Resolve resolve,
                                 std::type_index type) const {
    if (failed()) return;
    // Assumes BeginArray succeeded for this key and index is below its count; neither is checked
    // here.
    const json& value = (*Json(node_).find(key))[index];
    const std::string field = Index(FieldPath(key), index);
    // A null element is allowed and leaves its handle untouched.
    if (value.is_null()) return;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        FailAt(field, JsonValues::Expected("the id of an object", value));
        return;
    }
    if (!sink_->AddReference({&out, value.get<std::string>(), objectId_, field, resolve, type}))
        FailAt(field, "only scene and template documents hold objects to refer to");
}

// An empty array succeeds with a count of 0; count is not written on failure.
bool FieldReader::BeginArray(std::string_view key, std::size_t& count) const {
    const void* node = Take(key);
    if (!node) return false;
    if (!Json(node).is_array()) {
        Fail(key, JsonValues::Expected("an array", Json(node)));
        return false;
    }
    count = Json(node).size();
    return true;
}

bool FieldReader::Nested(std::string_view key, FieldReader& sub) const {
    const void* node = Take(key);
    if (!node) return false;
    if (!Json(node).is_object()) {
        Fail(key, JsonValues::Expected("an object", Json(node)));
        return false;
    }
    // The inner reader starts with its own empty list of read keys. Taking the key here covers
    // only the object as a whole, so its fields need a CheckUnknown on sub.
    sub = FieldReader(*sink_, node, objectId_, FieldPath(key), typeName_, rules_);
    return true;
}

// Like ReadRefElement, this relies on an earlier BeginArray for the key and an index below its
// count. The array was marked as read there, so Take is not needed again.
bool FieldReader::Element(std::string_view key, std::size_t index, FieldReader& item) const {
    const json& value = (*Json(node_).find(key))[index];
    const std::string field = Index(FieldPath(key), index);
    if (!value.is_object()) {
        FailAt(field, JsonValues::Expected("an object", value));
        return false;
    }
    item = FieldReader(*sink_, &value, objectId_, field, typeName_, rules_);
    return true;
}

// Reserved names are keys the caller handles itself, accepted though this reader never took them.
// After an earlier fault the check is skipped, because reads cut short would make valid keys look
// unknown.
void FieldReader::CheckUnknown(std::initializer_list<std::string_view> reserved) const {
    if (failed() || !node_ || rules_.keepUnknown) return;
    for (const auto& [key, value] : Json(node_).items()) {
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
        // One unknown key is enough to refuse the document, so the search ends at the first.
        Fail(key, "unknown field");
        return;
    }
}

}  // namespace engine
