/*
 * Builds two kinds of data for the template writers: objects added to a document, and animator
 * controllers as JSON. The object builders return the object they added, so callers can chain a
 * name, a tag or further components onto it. The controllers are assembled from small helpers for
 * parameters, states and transitions, each with one base layer. Racer and boss states also take
 * keyframed movements from RacerClips, looked up by state name, so a state's name ties together
 * its flag, its transitions and its clip.
 */
#include "tools/levelgen/Shapes.h"

#include <vector>

#include "tools/levelgen/Components.h"
#include "tools/levelgen/RacerClips.h"

namespace levelgen {

namespace {

using nlohmann::json;

json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }

json State(const std::string& name, double length, bool loop) {
    return {{"name", name}, {"length", length}, {"loop", loop}};
}

// A racer's or the boss's state, with its movements when it has any.
json PosedState(const std::string& name, double length, bool loop) {
    // The same length goes to the state and to the clip, because RacerClips stores keys in seconds
    // worked out from it. Different values would make the movement end before or after its state.
    json state = State(name, length, loop);
    json clip = RacerClips::For(name, length);
    // An unknown name gives an empty array; the state is then written without "clip" and stands at
    // rest.
    if (!clip.empty()) state["clip"] = std::move(clip);
    return state;
}

// With an empty `from` the key is left out, so the transition names no source state. The
// controllers enter their poses this way.
json When(const std::string& from, const std::string& to, const std::string& parameter, const std::string& mode) {
    json t = {{"to", to}, {"conditions", json::array({{{"parameter", parameter}, {"mode", mode}}})}};
    if (!from.empty()) t["from"] = from;
    return t;
}

// Leaves on play time alone, with no condition: an exit time of 1.0 is one full pass of the state.
json AfterPlay(const std::string& from, const std::string& to) {
    return {{"from", from}, {"to", to}, {"hasExitTime", true}, {"exitTime", 1.0}};
}

// Held flags: the pose lasts while the flag is set.
const std::vector<std::string> kHeldPoses = {"Win",  "Lose", "Punch", "Attack", "Frozen", "Swing", "Climb", "Climb1",
                                             "Fly",  "Fly1", "Fly2",  "Swim",   "Swim1",  "Jump"};
// Flags set for an instant: the pose plays once.
const std::vector<std::string> kOncePoses = {"Fall",         "FallWind",     "Hit",          "Hit1",
                                             "PunchBoxing",  "Punch1Boxing", "Punch2Boxing", "Punch3Boxing",
                                             "Punch4Boxing"};

}  // namespace

// An empty `parent` leaves the object at the top of the document.
Document::Object& Shapes::Part(Document& doc, const std::string& id, const std::string& parent,
                               const std::string& primitive, const std::string& color, V3 position, V3 scale,
                               V3 rotation) {
    Document::Object& o = doc.Add(id);
    if (!parent.empty()) o.Parent(parent);
    o.Position(position).Rotation(rotation).Scale(scale).Add(Components::Mesh(primitive, color));
    return o;
}

Document::Object& Shapes::SolidBox(Document& doc, const std::string& id, const std::string& parent,
                                   const std::string& color, V3 position, V3 size) {
    // The volume is a unit cube because the object's scale already carries the size: {2, 0.5, 4}
    // stretches shape and volume alike. Passing `size` here too would apply it twice.
    return Part(doc, id, parent, "Box", color, position, size).Add(Components::Box({1.0, 1.0, 1.0}));
}

// Width and height are in the parent's space: 1.2 across under the boss, scaled by 1.8, comes out
// 2.16 wide. The 0.01 lift keeps the shadow from lying in the same plane as the ground.
Document::Object& Shapes::BlobShadow(Document& doc, const std::string& id, const std::string& parent, double across,
                                     double y) {
    // See-through, so it darkens the floor; only drawn, it has no volume.
    return doc.Add(id).Name("Shadow").Parent(parent).Position({0, y + 0.01, 0}).Scale(V3{across, 1, across})
        .Add(Components::Model("Marks/Shadow", "#FFFFFF3A"));
}

Document::Object& Shapes::Empty(Document& doc, const std::string& id, const std::string& parent, const std::string& name,
                                V3 position) {
    Document::Object& o = doc.Add(id);
    if (!parent.empty()) o.Parent(parent);
    return o.Name(name).Position(position);
}

json Shapes::RacerController() {
    json parameters = json::array({Param("Run", "Bool"), Param("isIdle", "Bool"), Param("Idle", "Int"), Param("IdLose", "Int")});
    json states = json::array({PosedState("Idle", 2.0, true), PosedState("Run", 0.6, true)});
    json transitions = json::array();
    // Each pose name serves as flag, state and clip name, so a new entry also needs a branch in
    // RacerClips to move.
    for (const std::string& pose : kHeldPoses) {
        parameters.push_back(Param(pose, "Bool"));
        states.push_back(PosedState(pose, pose == "Punch" || pose == "Attack" || pose == "Frozen" ? 0.8 : 1.0, true));
        transitions.push_back(When("", pose, pose, "If"));
        // Poses go back to Idle even when Run is set; the Idle to Run transition below then takes
        // the racer on.
        transitions.push_back(When(pose, "Idle", pose, "IfNot"));
    }
    for (const std::string& pose : kOncePoses) {
        parameters.push_back(Param(pose, "Bool"));
        // These lengths time the clips' keys: at 2.5 s, Fall is down by 0.3 s (0.12 of it), starts
        // to rise at 2.0 s and is upright at the end.
        const double length = pose == "Fall" ? 2.5 : pose == "FallWind" ? 2.6 : 0.4;
        states.push_back(PosedState(pose, length, false));
        transitions.push_back(When("", pose, pose, "If"));
        // The flag is not tested on the way out, so one still set by then meets the entry
        // condition again.
        transitions.push_back(AfterPlay(pose, "Idle"));
    }
    transitions.push_back(When("Idle", "Run", "Run", "If"));
    transitions.push_back(When("Run", "Idle", "Run", "IfNot"));
    return {{"name", "Racer"},
            {"parameters", parameters},
            {"layers", json::array({{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states},
                                     {"transitions", transitions}}})}};
}

json Shapes::BossController() {
    json parameters = json::array({Param("Win", "Bool")});
    json states = json::array({State("Guard", 1.2, true), PosedState("Win", 1.5, true)});
    json transitions = json::array({When("", "Win", "Win", "If"), When("Win", "Guard", "Win", "IfNot")});
    // The racer's clips fit the boss because they find parts by name, and both skeletons and
    // figures use the same part and limb names.
    for (const char* pose : {"PunchBoxing", "Punch1Boxing", "Punch2Boxing", "Punch3Boxing", "Punch4Boxing", "Hit", "Hit1"}) {
        parameters.push_back(Param(pose, "Bool"));
        states.push_back(PosedState(pose, 0.4, false));
        transitions.push_back(When("", pose, pose, "If"));
        transitions.push_back(AfterPlay(pose, "Guard"));
    }
    return {{"name", "Boss"},
            {"parameters", parameters},
            {"layers", json::array({{{"name", "Base"}, {"defaultState", "Guard"}, {"states", states},
                                     {"transitions", transitions}}})}};
}

// Pet states carry no clips. Action plays for its 1.0 s, returns to Idle, and goes on to Run if
// that flag is set.
json Shapes::PetController() {
    json parameters = json::array({Param("Run", "Bool"), Param("Action", "Trigger")});
    json states = json::array({State("Idle", 1.5, true), State("Run", 0.5, true), State("Action", 1.0, false)});
    json transitions = json::array({When("", "Action", "Action", "If"), AfterPlay("Action", "Idle"),
                                    When("Idle", "Run", "Run", "If"), When("Run", "Idle", "Run", "IfNot")});
    return {{"name", "Pet"},
            {"parameters", parameters},
            {"layers", json::array({{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states},
                                     {"transitions", transitions}}})}};
}

// Needs no parameters or transitions, as its only state loops every 0.5 s.
json Shapes::SpinController() {
    return {{"name", "Spin"},
            {"layers", json::array({{{"name", "Base"}, {"states", json::array({State("Spin", 0.5, true)})}}})}};
}

}  // namespace levelgen
