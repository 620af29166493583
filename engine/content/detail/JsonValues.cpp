/*
 * Turns JSON text into a document tree and classifies single values for the readers that check
 * fields. Parse first runs a depth check over the raw text, then lets DocumentSax write each
 * parser event straight into the caller's tree, so a failed parse must clear that tree again. The
 * other functions keep no state: ToInt and ToFloat accept or refuse a number, while Describe and
 * Expected word the refusal.
 */
#include "engine/content/detail/JsonValues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/content/JsonReader.h"

namespace engine::detail {

using json = nlohmann::json;

namespace {

// Builds the document straight from the parser's events (no per-event callback, no copy of the
// keys): content loads parse every scene, template and catalogue. A key met twice in one object
// stops the parse; the plain parser would silently keep the last value.
class DocumentSax final : public json::json_sax_t {
public:
    explicit DocumentSax(json& root) : root_(root) {}

    std::string repeatedKey;
    std::string syntaxError;

    // Returning true tells the parser to go on. Only key and parse_error return false, which ends
    // the parse and makes sax_parse return false.
    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::value_t::object); }
    bool start_array(std::size_t) override { return Open(json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // Inserts the member with a null value that the next value event overwrites. For
        // {"a":[1,2]}, the key makes an empty slot "a", start_array turns it into an array and
        // opens it, and 1 and 2 are appended there.
        auto [slot, added] = open_.back()->get_ref<json::object_t&>().try_emplace(std::move(name));
        if (!added) {
            repeatedKey = slot->first;
            return false;
        }
        member_ = &slot->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        syntaxError = e.what();
        const std::size_t end = syntaxError.find("] ");
        if (end != std::string::npos) syntaxError = syntaxError.substr(end + 2);
        return false;
    }

private:
    template <class Value>
    json* Place(Value&& value) {
        // With no container open, the value is the document itself, be it a container or a bare
        // number or string.
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& container = *open_.back();
        // The returned pointer may end up in open_. It stays valid because an array gets no
        // further element while its last one is still open, so the array cannot reallocate under
        // it.
        if (container.is_array()) return &container.emplace_back(std::forward<Value>(value));
        *member_ = json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(json::value_t type) {
        // Place must run before the push: it finds the parent in open_.back(), which would
        // otherwise be the new container's own entry.
        open_.push_back(Place(type));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;
    // The slot of the latest key, used up by the next value. One pointer is enough without a
    // stack, as after a nested object closes its parent's next value is preceded by a new key.
    json* member_ = nullptr;
};

}  // namespace

bool JsonValues::Parse(std::string_view text, const std::string& file, json& out, ContentError& error) {
    out = json();
    if (std::optional<std::string> fault = JsonReader::DepthFault(text)) {
        error = {file, "", "", "invalid JSON: " + *fault};
        return false;
    }
    DocumentSax sax(out);
    if (json::sax_parse(text.begin(), text.end(), &sax)) return true;
    // The events wrote into `out` directly, so it may hold half a document here; a refused text
    // leaves null.
    out = json();
    if (!sax.repeatedKey.empty())
        error = {file, "", "", "invalid JSON: the key '" + sax.repeatedKey + "' appears twice in one object"};
    else
        error = {file, "", "", "invalid JSON: " + sax.syntaxError};
    return false;
}

std::string JsonValues::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true/false";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        // Binary and discarded values end up here.
        default: return "an unreadable value";
    }
}

std::string JsonValues::Expected(std::string_view what, const json& got) {
    return "expected " + std::string(what) + ", got " + Describe(got);
}

bool JsonValues::ToInt(const json& value, long long low, long long high, long long& out) {
    // Must come before the is_number_integer test, which is also true for unsigned values; the
    // bound below keeps values above LLONG_MAX from turning negative in the cast.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(LLONG_MAX)) return false;
        out = static_cast<long long>(v);
    } else if (value.is_number_integer()) {
        out = value.get<long long>();
    } else if (value.is_number_float()) {
        // 3.0 written by a tool is still a whole number.
        const double d = value.get<double>();
        // The negated range also refuses NaN, and 9.0e18 lies below LLONG_MAX (about 9.22e18), so
        // the cast is always defined. 3.5 fails because its floor is 3.
        if (!(d >= -9.0e18 && d <= 9.0e18) || d != std::floor(d)) return false;
        out = static_cast<long long>(d);
    } else {
        return false;
    }
    // Both ends count. A whole number outside the range has already been written to `out`, so
    // callers must go by the result.
    return out >= low && out <= high;
}

bool JsonValues::ToFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Written as a negation so that NaN fails too. 1e39 is refused, being above FLT_MAX (about
    // 3.4e38), and `out` is then left alone.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine::detail
