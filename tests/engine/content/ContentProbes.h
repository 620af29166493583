#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace content_test {

using namespace engine;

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
    static void ResetCounters() { awakes = enables = starts = destroys = 0; }

private:
    // Counts live probes, copies included.
    struct Census {
        Census() { ++alive; }
        Census(const Census&) { ++alive; }
        Census& operator=(const Census&) = default;
        ~Census() { --alive; }
    } census_;

    void Awake() override {
        ++awakes;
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

inline void ReadProbe(Probe& c, const ComponentReader& r) {
    r.Get("speed", c.speed);
    r.Get("count", c.count);
    r.Get("precise", c.precise);
    r.Get("flag", c.flag);
    r.Get("label", c.label);
    r.Get("size", c.size);
    r.Get("offset", c.offset);
    r.Get("tint", c.tint);
    r.Get("turn", c.turn);
    r.Get("mode", c.mode, {{"Idle", ProbeMode::Idle}, {"Run", ProbeMode::Run}, {"Jump", ProbeMode::Jump}});
    r.Get("level", c.level);
    r.Get("numbers", c.numbers);
    r.Get("weights", c.weights);
    r.Get("switches", c.switches);
    r.Get("words", c.words);
    r.Get("points", c.points);
    r.Get("palette", c.palette);
    r.GetRef("target", c.target);
    r.GetRef("buddy", c.buddy);
    r.GetRef("anchor", c.anchor);
    r.GetRef("path", c.path);
    r.GetEach("waypoints", c.waypoints, [](Probe::Waypoint& w, const ComponentReader& e) {
        e.Require("at", w.at);
        e.Get("wait", w.wait);
        e.GetRef("marker", w.marker);
    });
    r.GetStruct("limits", [&](const ComponentReader& s) {
        s.Get("low", c.limits.low);
        s.Get("high", c.limits.high);
    });
    if (c.speed < 0.0f) r.Fail("speed", "must not be negative");
}

inline void RegisterProbes(ComponentRegistry& registry) {
    registry.Register<Probe>("Probe", &ReadProbe);
    registry.Register<Marker>("Marker");
    registry.Register<Needy>("Needy", [](Needy& c, const ComponentReader& r) {
        r.Require("size", c.size);
        r.RequireRef("partner", c.partner);
    });
}

}  // namespace content_test
