// The one field reader, through settings documents: named-once reads, ranges, named
// enumerations, keyed tables, nested settings and the document rules.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/content/FieldDocument.h"
#include "engine/content/FieldReader.h"

namespace fields_test {

// The values are 0, 1 and 2 in declaration order, and the documents below rely on it: 0 in "gears"
// reads as Low, 1 would be Mid, and 7 belongs to no gear.
enum class Gear { Low, Mid, High };

// Pairs a spelling with its value. The views point at string literals, which live as long as the
// program, so nothing here owns text.
struct GearName {
    std::string_view name;
    Gear value;
};

}  // namespace fields_test

// Makes Gear readable by name. The specialization has to stand before the first READ_FIELD that
// touches a Gear, since specializing after the template has been used is an error. Both the type
// name and the order of members show up in the expected messages, as in "is not a Gear (one of:
// Low, Mid, High)".
template <>
struct engine::FieldEnumNames<fields_test::Gear> {
    static constexpr std::string_view typeName = "Gear";
    static constexpr std::array<fields_test::GearName, 3> members{
        {{"Low", fields_test::Gear::Low}, {"Mid", fields_test::Gear::Mid}, {"High", fields_test::Gear::High}}};
};

namespace fields_test {
namespace {

using engine::FieldDocument;
using engine::FieldReader;
using engine::FieldRules;

struct Wheel {
    float radius = 0.5f;
    int spokes = 0;
};

// Has one member for each kind of reading under test. The initializers matter as much as the
// types: they are the values that must survive when a document leaves the key out.
struct Kart {
    int laps = 3;
    float mass = 1.0f;
    std::string name = "kart";
    Gear gear = Gear::Low;
    std::vector<Gear> gears;
    Wheel front;
    std::vector<Wheel> spares;
    std::map<Gear, float> ratios;
    std::map<Gear, Wheel> wheelPerGear;
    std::string sponsor;
};

void ReadWheel(Wheel& w, const FieldReader& r) { READ_FIELDS(r, w, radius, spokes); }

// The order of these reads decides which fault is reported when a document has several. With
// strict rules {"laps": 2} lacks nearly everything, yet the error names mass, because mass is read
// right after laps.
void ReadKart(Kart& k, const FieldReader& r) {
    READ_FIELD(r, k, laps, engine::Between(1, 9));
    READ_FIELD(r, k, mass, engine::Above(0));
    READ_FIELDS(r, k, name, gear, gears, ratios);
    // ReadWheel receives a reader for the nested object, which is how a fault inside gains its
    // prefix: "front.radius" here, "spares[1].spoke" for a list and "wheelPerGear.Mid" for a
    // table.
    READ_FIELD(r, k, front, ReadWheel);
    READ_FIELD(r, k, spares, ReadWheel);
    READ_FIELD(r, k, wheelPerGear, ReadWheel);
    READ_FIELD(r, k, sponsor, engine::Empty::Allowed);
}

// Test for success through ok, not through the error text: the joined string holds ": " even when
// there was no fault.
struct Outcome {
    bool ok;
    Kart kart;
    std::string error;  // "field: message"
};

// Runs one text through a fresh document. Faults never throw out to the test; they come back as
// false plus the document's error, flattened here into one comparable string. The kart is worth
// checking only when ok is true.
Outcome Read(const std::string& text, FieldRules rules = {}) {
    Outcome out{false, {}, {}};
    FieldDocument document("kart.json", text, rules);
    out.ok = document.Read([&](const FieldReader& r) { ReadKart(out.kart, r); });
    out.error = document.error().field + ": " + document.error().message;
    // GoogleTest guards its macros against the dangling else, so they can stand unbraced in this
    // if/else.
    if (out.ok) EXPECT_TRUE(document.error().empty());
    else EXPECT_EQ(document.error().file, "kart.json");
    return out;
}

TEST(FieldReaderTest, EachMemberIsReadFromTheKeyOfItsOwnName) {
    // The 0 in "gears" is the number of Low, so names and numbers may mix in one list. "_note"
    // matches no member and still isn't refused, because of its leading underscore.
    const Outcome o = Read(R"({"laps": 5, "mass": 2.5, "name": "Zip", "gear": "High", "gears": ["Mid", 0],
        "ratios": {"Low": 1.5, "High": 0.5}, "front": {"radius": 0.25, "spokes": 6},
        "spares": [{"spokes": 1}, {}], "wheelPerGear": {"Mid": {"radius": 2}}, "_note": "a comment"})");
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.kart.laps, 5);
    EXPECT_FLOAT_EQ(o.kart.mass, 2.5f);
    EXPECT_EQ(o.kart.name, "Zip");
    EXPECT_EQ(o.kart.gear, Gear::High);
    EXPECT_EQ(o.kart.gears, (std::vector<Gear>{Gear::Mid, Gear::Low}));
    EXPECT_EQ(o.kart.ratios, (std::map<Gear, float>{{Gear::Low, 1.5f}, {Gear::High, 0.5f}}));
    EXPECT_FLOAT_EQ(o.kart.front.radius, 0.25f);
    EXPECT_EQ(o.kart.front.spokes, 6);
    ASSERT_EQ(o.kart.spares.size(), 2u);
    EXPECT_EQ(o.kart.spares[0].spokes, 1);
    EXPECT_FLOAT_EQ(o.kart.spares[1].radius, 0.5f);  // left out: the default stands
    // Asserted first because at() throws on a key that isn't there, which would hide the real
    // failure.
    ASSERT_EQ(o.kart.wheelPerGear.count(Gear::Mid), 1u);
    EXPECT_FLOAT_EQ(o.kart.wheelPerGear.at(Gear::Mid).radius, 2.0f);
}

TEST(FieldReaderTest, AbsentFieldsKeepTheirDefaults) {
    const Outcome o = Read("{}");
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.kart.laps, 3);
    EXPECT_EQ(o.kart.name, "kart");
}

// The error is compared whole, in the "field: message" form that Read builds, so rewording a
// message in the reader means updating these tables too.
struct Refused {
    const char* text;
    const char* error;
};

TEST(FieldReaderTest, FaultsNameTheFieldPath) {
    // The numbers sit just past a rule: 0 and 10 surround 1 to 9, 2.5 is refused instead of being
    // cut to 2, and 3000000000 is above the largest 32-bit int, 2147483647. In the last case both
    // fields break their range, but laps is read first and its fault wins.
    const Refused cases[] = {
        // Ranges: the edges are in, one step beyond is out.
        {R"({"laps": 0})", "laps: must be 1 to 9, not 0"},
        {R"({"laps": 10})", "laps: must be 1 to 9, not 10"},
        {R"({"mass": 0})", "mass: must be positive, not 0"},
        {R"({"laps": 2.5})", "laps: expected a whole number, got a number"},
        {R"({"laps": 3000000000})", "laps: out of the 32-bit range"},
        // Named enumerations: a name, or the number of a named value.
        {R"({"gear": "Top"})", "gear: 'Top' is not a Gear (one of: Low, Mid, High)"},
        {R"({"gear": 7})", "gear: 7 is not the number of a Gear (one of: Low, Mid, High)"},
        {R"({"gears": ["Low", "Reverse"]})", "gears[1]: 'Reverse' is not a Gear (one of: Low, Mid, High)"},
        {R"({"ratios": {"Neutral": 1}})", "ratios.Neutral: 'Neutral' is not a Gear (one of: Low, Mid, High)"},
        {R"({"ratios": {"Low": "fast"}})", "ratios.Low: expected a number, got a string"},
        // Nested settings carry their path, and refuse unknown fields of their own.
        {R"({"front": {"radius": "big"}})", "front.radius: expected a number, got a string"},
        {R"({"spares": [{}, {"spoke": 2}]})", "spares[1].spoke: unknown field"},
        {R"({"wheelPerGear": {"Mid": 4}})", "wheelPerGear.Mid: expected an object, got a number"},
        {R"({"lap": 4})", "lap: unknown field"},
        // Only the first fault is kept.
        {R"({"laps": 0, "mass": -1})", "laps: must be 1 to 9, not 0"},
    };
    for (const Refused& c : cases) {
        const Outcome o = Read(c.text);
        EXPECT_FALSE(o.ok) << c.text;
        EXPECT_EQ(o.error, c.error) << c.text;
    }
}

TEST(FieldReaderTest, StrictRulesRequireEveryFieldNonEmptyTextsAndNames) {
    // Designated initializers must follow the order of the struct's members; rules not named keep
    // their defaults.
    const FieldRules strict{.required = true, .nonEmptyText = true, .namesOnly = true};
    // Holds the fields without the outer braces, which are added at the call. Empty lists and
    // tables are enough for "required": the key has to be there, not any entries.
    const std::string whole = R"("laps": 2, "mass": 1, "name": "Zip", "gear": "Mid", "gears": [], "ratios": {},
        "front": {"radius": 1, "spokes": 2}, "spares": [], "wheelPerGear": {}, "sponsor": "")";
    const Outcome ok = Read("{" + whole + "}", strict);
    EXPECT_TRUE(ok.ok) << ok.error;  // the sponsor may be empty: its read says so

    // Each document gets one step further through ReadKart before it fails. The third gives gear
    // as 1, the number of Mid, which the default rules would take and namesOnly refuses.
    const Refused cases[] = {
        {R"({"laps": 2})", "mass: is required"},
        {R"({"laps": 2, "mass": 1, "name": ""})", "name: must not be empty"},
        {R"({"laps": 2, "mass": 1, "name": "Zip", "gear": 1})", "gear: expected a Gear name, got a number"},
    };
    for (const Refused& c : cases) {
        const Outcome o = Read(c.text, strict);
        EXPECT_FALSE(o.ok) << c.text;
        EXPECT_EQ(o.error, c.error) << c.text;
    }
}

TEST(FieldReaderTest, KeptUnknownFieldsAreLetThrough) {
    // The same text is refused under the default rules, so the pass below can only come from
    // keepUnknown.
    EXPECT_FALSE(Read(R"({"laps": 2, "turbo": true})").ok);
    const Outcome o = Read(R"({"laps": 2, "turbo": true})", {.keepUnknown = true});
    EXPECT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.kart.laps, 2);
}

TEST(FieldReaderTest, DocumentsThatAreNotAnObjectOrNotJsonAreRefused) {
    // The fault concerns the document as a whole, so its field is blank and the joined string
    // begins with the colon.
    EXPECT_EQ(Read("[1, 2]").error, ": expected an object, got an array");
    const Outcome broken = Read(R"({"laps": )");
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("invalid JSON"), std::string::npos) << broken.error;
    EXPECT_NE(Read(R"({"laps": 1, "laps": 2})").error.find("'laps' appears twice"), std::string::npos);
}

TEST(FieldReaderTest, ASettingsDocumentHasNoObjectsToReferTo) {
    struct Linked {
        engine::Handle<engine::GameObject> target;
    } linked;
    FieldDocument document("links.json", R"({"target": "goal"})");
    // The refusal doesn't depend on the id: a settings document has no objects among which "goal"
    // could be looked up.
    EXPECT_FALSE(document.Read([&](const FieldReader& r) { READ_FIELDS(r, linked, target); }));
    EXPECT_EQ(document.error().field, "target");
    EXPECT_NE(document.error().message.find("only scene and template documents"), std::string::npos);
}

TEST(FieldReaderTest, AFieldWithItsOwnReadingIsCalledOnlyWhenPresent) {
    struct Named {
        std::string upper;
    } named;
    int calls = 0;
    // A custom reading gets the reader, the key and the member, and must report its own faults
    // through Fail. The bare return makes the lambda return void, so "return r.Fail(...)" compiles
    // only while Fail returns void as well.
    const auto shout = [&](const FieldReader& r, std::string_view key, std::string& out) {
        ++calls;
        std::string text;
        if (!r.Get(key, text)) return;
        if (text.empty()) return r.Fail(key, "needs a word");
        // Lowercase ASCII letters lie 32 above their capitals: 'g' is 103 and becomes 71, 'G'. For
        // other characters the condition is 0 and nothing is subtracted.
        for (char& ch : text) ch = static_cast<char>(ch - 32 * (ch >= 'a' && ch <= 'z'));
        out = text;
    };
    FieldDocument absent("n.json", "{}");
    EXPECT_TRUE(absent.Read([&](const FieldReader& r) { READ_FIELD(r, named, upper, shout); }));
    EXPECT_EQ(calls, 0);
    FieldDocument present("n.json", R"({"upper": "go"})");
    EXPECT_TRUE(present.Read([&](const FieldReader& r) { READ_FIELD(r, named, upper, shout); }));
    EXPECT_EQ(named.upper, "GO");
    // The default rules let an empty text through Get, so it is the lambda's own check that
    // refuses this document.
    FieldDocument empty("n.json", R"({"upper": ""})");
    EXPECT_FALSE(empty.Read([&](const FieldReader& r) { READ_FIELD(r, named, upper, shout); }));
    EXPECT_EQ(empty.error().ToString(), "n.json: field 'upper': needs a word");
}

}  // namespace
}  // namespace fields_test
