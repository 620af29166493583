#include "tools/levelgen/RacerClips.h"

#include <utility>
#include <vector>

#include "tools/levelgen/Document.h"
#include "tools/levelgen/V3.h"

namespace levelgen {

namespace {

using nlohmann::json;

// One key: seconds into the state, rotation offset (Euler degrees: a negative pitch swings a
// hanging limb forward), position offset.
struct Key {
    double time;
    V3 rotation;
    V3 position = {};
};

// The visible limb of every form's figure that moves with a ragdoll part.
const char* FigureLimb(const std::string& part) {
    if (part == "RightArm") return "ArmR";
    if (part == "LeftArm") return "ArmL";
    if (part == "RightLeg") return "LegR";
    if (part == "LeftLeg") return "LegL";
    return nullptr;  // the hips carry the figures already
}

class Clip {
public:
    explicit Clip(double length) : length_(length) {}
    // The part's track (and its figure limb's); key times are fractions of the state's length.
    Clip& Move(const std::string& part, const std::vector<Key>& keys) {
        json out = json::array();
        for (const Key& k : keys) {
            const float at = k.time * length_;  // the key's time in seconds
            json key = {{"time", at}};
            if (!(k.position == V3{})) key["position"] = ToJson(k.position);
            if (!(k.rotation == V3{})) key["rotation"] = ToJson(k.rotation);
            out.push_back(std::move(key));
        }
        tracks_.push_back({{"target", part}, {"keys", out}});
        if (const char* limb = FigureLimb(part)) tracks_.push_back({{"target", limb}, {"keys", out}});
        return *this;
    }
    // A swing between two poses and back, once per pass.
    Clip& Swing(const std::string& part, V3 from, V3 to) { return Move(part, {{0, from}, {0.5, to}, {1, from}}); }
    // One pose throughout.
    Clip& Hold(const std::string& part, V3 rotation, V3 position = {}) {
        return Move(part, {{0, rotation, position}});
    }
    json tracks() const { return tracks_; }

private:
    double length_;
    json tracks_ = json::array();
};

// The fist out to a wall piece's volume in front of the racer, held, and back.
void Jab(Clip& clip, const std::string& arm, double side, double outAt, double backAt) {
    const V3 out{-90, 0, 0};
    const V3 reach{side * 0.1, 0.2, 0.5};
    clip.Move(arm, {{0, {}}, {outAt, out, reach}, {backAt, out, reach}, {1, {}}});
}

}  // namespace

json RacerClips::For(const std::string& state, double length) {
    Clip c(length);
    if (state == "Idle") {
        c.Swing("RightArm", {}, {-5, 0, 3}).Swing("LeftArm", {}, {-5, 0, -3});
    } else if (state == "Run") {
        c.Swing("RightArm", {-35, 0, 0}, {35, 0, 0}).Swing("LeftArm", {35, 0, 0}, {-35, 0, 0});
        c.Swing("RightLeg", {30, 0, 0}, {-30, 0, 0}).Swing("LeftLeg", {-30, 0, 0}, {30, 0, 0});
    } else if (state == "Punch") {
        Jab(c, "RightArm", -1, 0.2, 0.75);
        c.Hold("LeftArm", {-70, 0, 0}, {0.05, 0.1, 0.15});
    } else if (state == "PunchBoxing" || state == "Punch2Boxing" || state == "Punch4Boxing") {
        Jab(c, "RightArm", -1, 0.3, 0.6);
    } else if (state == "Punch1Boxing" || state == "Punch3Boxing") {
        Jab(c, "LeftArm", 1, 0.3, 0.6);
    } else if (state == "Attack") {
        // The hammer raised overhead, then brought down onto the wall in front.
        c.Move("RightArm", {{0, {}}, {0.35, {-170, 0, 0}, {0, 0.35, 0}}, {0.55, {-80, 0, 0}, {-0.1, 0.15, 0.5}},
                            {0.85, {-80, 0, 0}, {-0.1, 0.15, 0.5}}, {1, {}}});
    } else if (state == "Frozen") {
        // Both hands towards the water ahead.
        const V3 beam{-80, 0, 0};
        c.Move("RightArm", {{0, {}}, {0.25, beam, {-0.05, 0.15, 0.3}}});
        c.Move("LeftArm", {{0, {}}, {0.25, beam, {0.05, 0.15, 0.3}}});
    } else if (state == "Climb" || state == "Climb1") {
        c.Swing("RightArm", {-165, 0, 0}, {-120, 0, 0}).Swing("LeftArm", {-120, 0, 0}, {-165, 0, 0});
        c.Swing("RightLeg", {-45, 0, 0}, {0, 0, 0}).Swing("LeftLeg", {0, 0, 0}, {-45, 0, 0});
    } else if (state == "Swing") {
        c.Hold("RightArm", {-170, 0, 0}, {0, 0.3, 0}).Hold("LeftArm", {-170, 0, 0}, {0, 0.3, 0});
        c.Swing("RightLeg", {-20, 0, 0}, {10, 0, 0}).Swing("LeftLeg", {-20, 0, 0}, {10, 0, 0});
    } else if (state == "Swim" || state == "Swim1") {
        // Lying in the water, the arms turning over (each step the short way round).
        c.Hold("Hips", {75, 0, 0});
        c.Move("RightArm", {{0, {-170, 0, 0}}, {0.25, {-90, 0, 0}}, {0.5, {-10, 0, 0}}, {0.75, {60, 0, 0}}, {1, {-170, 0, 0}}});
        c.Move("LeftArm", {{0, {-10, 0, 0}}, {0.25, {60, 0, 0}}, {0.5, {-170, 0, 0}}, {0.75, {-90, 0, 0}}, {1, {-10, 0, 0}}});
        c.Swing("RightLeg", {15, 0, 0}, {-15, 0, 0}).Swing("LeftLeg", {-15, 0, 0}, {15, 0, 0});
    } else if (state == "Fly") {
        c.Move("Hips", {{0, {75, 0, 0}}, {0.5, {75, 0, 0}, {0, 0.08, 0}}, {1, {75, 0, 0}}});
        c.Hold("RightArm", {-170, 0, 0}).Hold("LeftArm", {15, 0, 0});
    } else if (state == "Fly1") {
        c.Move("Hips", {{0, {70, 0, 0}}, {0.5, {70, 0, 0}, {0, 0.08, 0}}, {1, {70, 0, 0}}});
        c.Hold("RightArm", {20, 0, 0}).Hold("LeftArm", {20, 0, 0});
    } else if (state == "Fly2") {
        // Floating upright, arms spread.
        c.Move("Hips", {{0, {15, 0, 0}}, {0.5, {15, 0, 0}, {0, 0.15, 0}}, {1, {15, 0, 0}}});
        c.Hold("RightArm", {0, 0, 60}).Hold("LeftArm", {0, 0, -60});
        c.Hold("RightLeg", {10, 0, 0}).Hold("LeftLeg", {-10, 0, 0});
    } else if (state == "Fall") {
        // Face down on the ground, and up again at the end.
        const V3 down{80, 0, 0}, low{0, -0.7, 0.3};
        c.Move("Hips", {{0, {}}, {0.12, down, low}, {0.8, down, low}, {1, {}}});
        c.Move("RightArm", {{0, {}}, {0.12, {-150, 0, 0}}, {0.8, {-150, 0, 0}}, {1, {}}});
        c.Move("LeftArm", {{0, {}}, {0.12, {-150, 0, 0}}, {0.8, {-150, 0, 0}}, {1, {}}});
    } else if (state == "FallWind") {
        // Blown over sideways.
        const V3 over{0, 0, -70}, lifted{0, 0.3, 0};
        c.Move("Hips", {{0, {}}, {0.12, over, lifted}, {0.85, over, lifted}, {1, {}}});
        c.Hold("RightArm", {0, 0, 80}).Hold("LeftArm", {0, 0, -80});
    } else if (state == "Win") {
        c.Move("Hips", {{0, {}}, {0.25, {}, {0, 0.35, 0}}, {0.5, {}}, {1, {}}});
        c.Swing("RightArm", {-165, 0, 10}, {-165, 0, -10}).Swing("LeftArm", {-165, 0, -10}, {-165, 0, 10});
    } else if (state == "Lose") {
        // Sat down, head hung.
        c.Hold("Hips", {-20, 0, 0}, {0, -0.45, 0});
        c.Hold("RightArm", {-30, 0, 0}).Hold("LeftArm", {-30, 0, 0});
        c.Hold("RightLeg", {-80, 0, 0}).Hold("LeftLeg", {-80, 0, 0});
    } else if (state == "Jump") {
        c.Hold("RightArm", {-150, 0, 0}).Hold("LeftArm", {-150, 0, 0});
        c.Hold("RightLeg", {-60, 0, 0}).Hold("LeftLeg", {-60, 0, 0});
    } else if (state == "Hit" || state == "Hit1") {
        c.Move("Hips", {{0, {}}, {0.25, {-20, 0, state == "Hit" ? 10.0 : -10.0}, {0, 0, -0.15}}, {1, {}}});
    }
    return c.tracks();
}

}  // namespace levelgen
