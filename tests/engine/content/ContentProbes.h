/*
 * Supplies component types for content tests, with the functions that read their fields from JSON
 * and register them by name. A test passes its registry to RegisterProbes, and a loader using that
 * registry can then build the types from a document. Probe's hook counters are static and shared
 * by the tests in a process, so a test that compares them should start from ResetCounters.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace content_test {

using namespace engine;

// The gap before 5 tells a value from a position: Jump is third in the list but is not 2.
enum class ProbeMode { Idle = 0, Run = 1, Jump = 5 };

// Counts its lifecycle hooks and instances, so a test can prove that nothing of a refused
// document ran or stayed; carries one setting of every kind the reader offers.
class Probe : public Component {
public:
    struct Waypoint {
        Vec3 at{0.0f};
        float wait = 0.0f;
        Handle<GameObject> marker;
    };
    struct Limits {
        float low = 0.0f;
        float high = 1.0f;
    };

    float speed = 1.0f;
    int count = 0;
    double precise = 0.0;
    bool flag = false;
    std::string label = "none";
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Color tint{1.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    ProbeMode mode = ProbeMode::Idle;
    ProbeMode level = ProbeMode::Idle;  // by number only
    std::vector<int> numbers;
    std::vector<float> weights;
    std::vector<bool> switches;
    std::vector<std::string> words;
    std::vector<Vec3> points;
    std::vector<Color> palette;
    Handle<GameObject> target;
    Handle<Probe> buddy;
    Handle<Transform> anchor;
    std::vector<Handle<GameObject>> path;
    std::vector<Waypoint> waypoints;
    Limits limits;

    bool targetSetAtAwake = false;

    inline static int alive = 0;
    inline static int awakes = 0;
    inline static int enables = 0;
    inline static int starts = 0;
    inline static int destroys = 0;
    // `alive` is left out because it follows real instances: zeroing it while a probe exists would
    // turn it negative when that probe dies.
    static void ResetCounters() { awakes = enables = starts = destroys = 0; }

private:
    // Counts live probes, copies included.
    struct Census {
        Census() { ++alive; }
        // Copies are destroyed like other instances, so they must be counted too. Assignment
        // creates no object and leaves the count alone.
        Census(const Census&) { ++alive; }
        Census& operator=(const Census&) = default;
        ~Census() { --alive; }
    } census_;

    void Awake() override {
        ++awakes;
        // Recorded inside the hook, so a test can tell whether references were linked before Awake
        // ran.
        targetSetAtAwake = static_cast<bool>(target);
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void OnDestroy() override { ++destroys; }
};

// No settings at all.
class Marker : public Component {};

// Settings that must be given.
class Needy : public Component {
public:
    float size = 0.0f;
    Handle<GameObject> partner;
};

inline void ReadProbe(Probe& c, const FieldReader& r) {
    READ_FIELDS(r, c, speed, count, precise, flag, label, size, offset, tint, turn);
    // The table lets a document give the mode by name; `level` has the same type but is read
    // without a table.
    READ_FIELD(r, c, mode, {{"Idle", ProbeMode::Idle}, {"Run", ProbeMode::Run}, {"Jump", ProbeMode::Jump}});
    READ_FIELDS(r, c, level, numbers, weights, switches, words, points, palette, target, buddy, anchor, path);
    // Runs on one array element at a time. An element must give `at`, while `wait` and `marker`
    // keep their defaults when left out.
    READ_FIELD(r, c, waypoints, [](Probe::Waypoint& w, const FieldReader& e) {
        REQUIRE_FIELDS(e, w, at);
        READ_FIELDS(e, w, wait, marker);
    });
    r.GetStruct("limits", [&](const FieldReader& s) { READ_FIELDS(s, c.limits, low, high); });
    // Checked after the fields are read, so it judges the document's value; the default of 1
    // passes when the key is missing.
    if (c.speed < 0.0f) r.Fail("speed", "must not be negative");
}

inline void RegisterProbes(ComponentRegistry& registry) {
    registry.Register<Probe>("Probe", &ReadProbe);
    registry.Register<Marker>("Marker");
    registry.Register<Needy>("Needy", [](Needy& c, const FieldReader& r) {
        REQUIRE_FIELDS(r, c, size, partner);
    });
}

}  // namespace content_test
