// The racers (hero and bot), the icon, the boss and the pets.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/levelgen/Components.h"
#include "tools/levelgen/Shapes.h"
#include "tools/levelgen/TemplateWriter.h"
#include "tools/modelgen/FormHues.h"
#include "tools/modelgen/Models.h"

namespace levelgen {

namespace {

using nlohmann::json;

constexpr const char* kWhite = "#FAFAFA";
constexpr const char* kBlack = "#1A1A1A";

// The badge colours of the counter, in TypeHuman order: each form's own hue.
const auto& kFormColours = modelgen::FormHues::kFormHues;

// A figure of the generated models under `parent` (local origin at the hips, feet at
// y = −0.95): one model of Heros, or one look of the boss. `model` is the models' folder.
void Figure(Document& doc, const std::string& id, const std::string& parent, const std::string& name,
            const std::string& model, bool bulky, bool shown) {
    using modelgen::Models;
    // The group gets no position of its own, so the figure's origin is its parent's. Hiding one
    // figure hides its body and limbs together.
    doc.Add(id).Name(name).Parent(parent).Active(shown);
    doc.Add(id + ".body").Name("Body").Parent(id).Add(Components::Model(model + "/Body"));
    // The limbs carry the names the animation clips move, at their joints.
    const double shoulderX = bulky ? Models::kBulkyShoulderX : Models::kShoulderX;
    // Left is negative x. Only the shoulders move out for a bulky figure; the hips stay where they
    // are, so the legs line up with the ragdoll of any form.
    const std::array<std::pair<const char*, V3>, 4> limbs = {{
        {"ArmL", {-shoulderX, Models::kShoulderY, 0}},
        {"ArmR", {shoulderX, Models::kShoulderY, 0}},
        {"LegL", {-Models::kHipX, Models::kHipY, 0}},
        {"LegR", {Models::kHipX, Models::kHipY, 0}},
    }};
    // The id is unique in the document while the name is not: "heros.Hulk.ArmL" and
    // "heros.Thor.ArmL" are both named "ArmL", so one clip can move the limbs of whichever figure
    // is shown.
    for (const auto& [limb, at] : limbs)
        doc.Add(id + "." + limb).Name(limb).Parent(id).Position(at).Add(Components::Model(model + "/" + limb));
}

// The body parts of a ragdoll under `parent` (the racer's or the boss's root), joined by
// joints, kinematic while animated. Returns the part ids, root part first.
std::vector<std::string> Skeleton(Document& doc, const std::string& prefix, const std::string& parent,
                                  const std::string& partTag, const std::string& leftFist, const std::string& rightFist) {
    // The two links are passed differently: `parentId` is a complete id, already prefixed by the
    // caller, while `jointTo` is a bare part name that gets the prefix here. The Hips need this,
    // as their parent is the root, which has no prefix.
    auto part = [&](const std::string& name, const std::string& parentId, V3 position, json collider,
                    const std::string& jointTo, V3 anchor) -> Document::Object& {
        Document::Object& o = doc.Add(prefix + name);
        o.Name(name).Parent(parentId).Tag(partTag).Position(position);
        o.Add(Components::Body(name == "Hips" ? 2.0 : 1.0, true, true)).Add(std::move(collider));
        // The Hips pass no joint target and stay the free root of the chain. Each other part is
        // joined to the part it is parented to.
        if (!jointTo.empty()) o.Add(Components::ConeJoint(prefix + jointTo, anchor, 35.0, 25.0));
        return o;
    };
    // Positions are relative to the parent, so heights add up: Hips 0.95, Chest 0.95 + 0.32 =
    // 1.27, Head 1.27 + 0.53 = 1.80 above the root. The 0.95 also puts the feet of a figure hung
    // under the Hips on the root's ground level.
    part("Hips", parent, {0, 0.95, 0}, Components::Box({0.44, 0.24, 0.28}), "", {});
    part("Chest", prefix + "Hips", {0, 0.32, 0}, Components::Box({0.46, 0.4, 0.28}), "Hips", {0, -0.18, 0});
    part("Head", prefix + "Chest", {0, 0.53, 0}, Components::Sphere(0.2), "Chest", {0, -0.2, 0});
    // The anchor lies near the upper end of the limb: 0.26 up a capsule 0.56 long, whose half is
    // 0.28. Seen from the chest that is -0.1 + 0.26 = 0.16, the shoulder about which the arm
    // swings.
    part("LeftArm", prefix + "Chest", {-0.34, -0.1, 0}, Components::Capsule(0.08, 0.56, {0, 0, 0}), "Chest", {0, 0.26, 0});
    part("RightArm", prefix + "Chest", {0.34, -0.1, 0}, Components::Capsule(0.08, 0.56, {0, 0, 0}), "Chest", {0, 0.26, 0});
    // Here the anchor comes out at -0.47 + 0.38 = -0.09 from the Hips, which is the hip joint.
    part("LeftLeg", prefix + "Hips", {-0.13, -0.47, 0}, Components::Capsule(0.09, 0.8, {0, 0, 0}), "Hips", {0, 0.38, 0});
    part("RightLeg", prefix + "Hips", {0.13, -0.47, 0}, Components::Capsule(0.09, 0.8, {0, 0, 0}), "Hips", {0, 0.38, 0});
    // The fists: trigger volumes on the arms' bodies, tagged for what they hit.
    doc.Add(prefix + "LeftFist").Name(leftFist).Parent(prefix + "LeftArm").Tag(leftFist).Position({0, -0.32, 0.05})
        .Add(Components::Sphere(0.13, {}, true));
    doc.Add(prefix + "RightFist").Name(rightFist).Parent(prefix + "RightArm").Tag(rightFist).Position({0, -0.32, 0.05})
        .Add(Components::Sphere(0.13, {}, true));
    // The fists are not listed, as they have no body or joint of their own. Callers pass this list
    // on as the ragdoll's parts, so a new body part has to be added here as well.
    return {prefix + "Hips", prefix + "Chest", prefix + "Head", prefix + "LeftArm", prefix + "RightArm",
            prefix + "LeftLeg", prefix + "RightLeg"};
}

// One ability effect list: a group of particle systems, each on an object of its own that the
// racer activates and plays when the ability runs.
json EffectList(Document& doc, const std::string& name, const std::vector<std::pair<V3, FxLook>>& systems) {
    // Ids follow the list's name and the system's index: the second system of FxThor would be
    // "fx.FxThor.1".
    const std::string group = "fx." + name;
    doc.Add(group).Name(name).Parent("fx");
    json ids = json::array();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        ids.push_back(group + "." + std::to_string(i));
        // Copied so that playOnAwake can be switched off here for every system, whatever look the
        // caller passed in.
        FxLook look = systems[i].second;
        look.playOnAwake = false;
        // Each system starts inactive, while its group stays active, so activating the single
        // system is enough to show it.
        doc.Add(group + "." + std::to_string(i)).Name(name + "_" + std::to_string(i)).Parent(group)
            .Active(false).Position(systems[i].first).Rotation({-90, 0, 0}).Add(Components::Particles(look));
    }
    return ids;
}

// Lifetime is the same 0.7 for all ability effects, so how far and how densely one spreads is
// tuned through speed and rate.
FxLook Fx(const char* colour, double size, double speed, double rate, double radius, double gravity = 0.0) {
    FxLook look;
    look.color = colour;
    look.size = size;
    look.speed = speed;
    look.rate = rate;
    look.radius = radius;
    look.gravity = gravity;
    look.lifetime = 0.7;
    return look;
}

// Returns the racer's settings naming each list's systems.
json AbilityEffects(Document& doc) {
    // The common parent of the effect groups; EffectList refers to it by this id.
    doc.Add("fx").Name("Fx").Parent("racer");
    json lists = json::object();
    // This lambda hides the function of the same name, so that each call below also files the
    // returned ids under the list's name. The call inside needs the `levelgen::` qualifier, as the
    // bare name would mean the lambda itself.
    auto EffectList = [&](Document& d, const std::string& name, const std::vector<std::pair<V3, FxLook>>& systems) {
        lists[name] = levelgen::EffectList(d, name, systems);
    };
    // One jet per foot: x = ±0.13 matches the legs of the skeleton, and 0.02 is just above the
    // ground.
    EffectList(doc, "FxIronMan", {{{-0.13, 0.02, 0}, Fx("#FFB74D", 0.18, 4.0, 60, 0.05)},
                                  {{0.13, 0.02, 0}, Fx("#FFB74D", 0.18, 4.0, 60, 0.05)}});
    EffectList(doc, "FxFrozenMan", {{{0, 0.2, 0.5}, Fx("#E1F5FE", 0.35, 2.5, 50, 0.4)}});
    EffectList(doc, "FxSuperMan", {{{0, 0.9, -0.4}, Fx("#90CAF9", 0.12, 3.0, 40, 0.3)}});
    EffectList(doc, "FxHulk", {{{0, 0.05, 0.6}, Fx("#81C784", 0.5, 5.0, 80, 0.6)}});
    // The only ability effect with gravity; the others leave it at 0.
    EffectList(doc, "FxRockMan", {{{0, 0.3, 0.6}, Fx("#8D6E63", 0.25, 4.0, 50, 0.4, 1.0)}});
    EffectList(doc, "FxSpiderMan", {{{0, 1.4, 0.3}, Fx("#FAFAFA", 0.06, 6.0, 30, 0.05)}});
    EffectList(doc, "FxBatMan", {{{0, 1.0, 0}, Fx("#424242", 0.4, 1.5, 40, 0.5)}});
    EffectList(doc, "FxAquaMan", {{{0, 0.3, 0.3}, Fx("#4FC3F7", 0.15, 2.0, 50, 0.5)},
                                  {{0, 0.1, -0.3}, Fx("#B3E5FC", 0.3, 1.0, 20, 0.6)}});
    EffectList(doc, "FxThor", {{{0, 1.8, 0}, Fx("#B388FF", 0.2, 6.0, 60, 0.3)}});
    EffectList(doc, "FxBlackPanther", {{{0, 0.9, 0}, Fx("#B39DDB", 0.12, 2.0, 50, 0.5)}});
    EffectList(doc, "FxDoctorStrange", {{{0, 0.9, 0.5}, Fx("#FF9800", 0.3, 1.0, 40, 0.6)},
                                        {{0, 0.05, 0}, Fx("#FFCC80", 0.2, 0.5, 30, 0.8)}});
    EffectList(doc, "FxHammerThor", {{{0.45, 0.9, 0.3}, Fx("#E1BEE7", 0.25, 5.0, 70, 0.2)},
                                     {{0, 0.05, 0.8}, Fx("#FFFFFF", 0.4, 3.0, 40, 0.5)}});
    // The keys become settings of the racer's controller as they stand, so a list's name here has
    // to match the setting that controller looks up.
    return lists;
}

// The icon counter above the racer's head: the count's text and one badge per form, hidden
// until the race starts; over the hero's, a "YOU" marker in the hero's colour.
void Counter(Document& doc, bool hero) {
    json badges = json::array();
    for (int k = 1; k < TemplateWriter::kForms; ++k) badges.push_back(std::string("counter.badge.") + TemplateWriter::FormName(k));
    doc.Add("counter").Name("Ui_LootControll").Parent("racer").Active(false).Position({0, 2.5, 0})
        .Add(Components::Game("Ui_LootControll", {{"List_Icon", badges}, {"textMesh", "counter.text"}}));
    // The texts face the camera, which looks down on them: the plates stand a little behind
    // (and, for the parallax, a little lower), so a text's top never sinks into its plate.
    Shapes::Part(doc, "counter.plate", "counter", "Quad", "#263238D9", {0, -0.12, 0.25}, {1.5, 0.62, 1});
    doc.Add("counter.text").Name("Text").Parent("counter").Position({0.22, 0, 0})
        .Add({{"type", "TextMesh"}, {"color", kWhite}, {"size", 0.64}});
    doc.Add("counter.badges").Name("List_Icon").Parent("counter").Position({-0.44, 0, 0});
    for (int k = 1; k < TemplateWriter::kForms; ++k)
        Shapes::Part(doc, std::string("counter.badge.") + TemplateWriter::FormName(k), "counter.badges", "Quad",
                     kFormColours[static_cast<std::size_t>(k)], {0, 0, 0}, {0.46, 0.46, 1})
            .Name(TemplateWriter::FormName(k))
            .Active(false);
    if (!hero) return;
    doc.Add("counter.you").Name("You").Parent("counter").Position({0, 0.62, 0});
    Shapes::Part(doc, "counter.you.plate", "counter.you", "Quad", modelgen::Models::kHeroAccent, {0, -0.1, 0.2}, {1.05, 0.48, 1});
    doc.Add("counter.you.text").Name("Text").Parent("counter.you")
        .Add({{"type", "TextMesh"}, {"color", kWhite}, {"size", 0.42}, {"text", "YOU"}});
}

// Five stars circling over the head of a knocked-out racer, shown until it is back.
void KoStars(Document& doc) {
    // Under the root, not a body part: the stars follow the racer, not the limp body.
    // Always active (the racer shows and hides it by its size, so no renderer comes and goes
    // mid-race); the racer hides it when it starts.
    doc.Add("kostars").Name("KoStars").Parent("fx").Position({0, 1.1, 0});
    for (int i = 0; i < 5; ++i) {
        const double a = 6.2831853 * i / 5.0;
        doc.Add("kostars." + std::to_string(i)).Name("Star").Parent("kostars")
            .Position({0.38 * std::sin(a), 0.04 * (i % 2), 0.38 * std::cos(a)}).Rotation({0, 72.0 * i, 0}).Scale(0.22)
            .Add(Components::Model("Marks/Star"));
    }
}

// The hero's ground ring, under its feet wherever it runs.
void HeroRing(Document& doc) {
    doc.Add("ring").Name("HeroRing").Parent("fx").Position({0, 0.02, 0}).Scale(0.75)
        .Add(Components::Model("Marks/HeroRing"));
}

// A one-shot burst the racer plays itself (never on waking), pointing up from `at`.
json RacerBurst(Document& doc, const std::string& name, V3 at, FxLook look) {
    look.rate = 0;
    look.duration = look.lifetime;
    look.loop = false;
    look.playOnAwake = false;
    doc.Add("fx." + name).Name(name).Parent("fx").Position(at).Rotation({-90, 0, 0}).Add(Components::Particles(look));
    return "fx." + name;
}

// A burst of the new form's hue when a racer changes form (the racer colours it).
json FormBurst(Document& doc) {
    FxLook look = Fx("#FFFFFF", 0.32, 5.0, 0, 0.4, 0.6);
    look.lifetime = 0.45;
    look.burst = 28;
    look.angle = 80;
    return RacerBurst(doc, "FormBurst", {0, 1.0, 0}, look);
}

// The shimmer of a racer coming back after a knock-out: a short rise of pale sparks round it.
json Shimmer(Document& doc) {
    FxLook look = Fx("#E3F6FF", 0.16, 1.6, 0, 0.6);
    look.lifetime = 0.6;
    look.burst = 36;
    look.angle = 10;
    return RacerBurst(doc, "Shimmer", {0, 0.1, 0}, look);
}

// The bat form's rope, rolled up until the rope swing lets it out.
void Rope(Document& doc) {
    // A y scale of 0 flattens rope and hook onto the group's origin. Raising it to 1 lets them out
    // to full length without moving either child.
    doc.Add("day").Name("Day").Parent("racer").Active(false).Position({0, 1.5, 0.35}).Scale(V3{1, 0, 1});
    // The rope is centred at 3 with a y scale of 3 and reaches from 0 to 6, where the hook sits.
    // Changing its length means changing all three numbers.
    Shapes::Part(doc, "day.rope", "day", "Cylinder", "#8D6E63", {0, 3, 0}, {0.06, 3, 0.06}).Name("Rope");
    Shapes::Part(doc, "day.hook", "day", "Sphere", "#9E9E9E", {0, 6, 0}, {0.18, 0.18, 0.18}).Name("Hook");
}

}  // namespace

// The names are more than labels: they are built into object ids, icon tags ("Icon_Hulk") and
// model folders ("Forms/Hulk"), so their spelling and order must stay in step with those. An index
// outside 0 to 12 gives an empty string.
const char* TemplateWriter::FormName(int typeHuman) {
    static const std::array<const char*, kForms> kNames = {
        "Human", "Aqua_Man", "Bat_Man", "Back_Panther", "Doctor_Strange", "Frozen_Man", "Hulk",
        "Iron_Man", "King_Shark", "Thor", "Rock_Man", "Spider_Man", "Super_Man"};
    return typeHuman >= 0 && typeHuman < kForms ? kNames[static_cast<std::size_t>(typeHuman)] : "";
}

Document TemplateWriter::Racer(bool hero) {
    Document doc;
    Document::Object& root = doc.Add("racer");
    root.Name(hero ? "Hero" : "Bot").Tag(hero ? "Player" : "Bot");
    // The limbs are what a wall sees of a limp racer; code that needs their racer looks up.
    const std::vector<std::string> parts = Skeleton(doc, "", "racer", "Ragdoll", hero ? "LeftHand" : "BotLeftHand",
                                                    hero ? "RightHand" : "BotRightHand");
    root.Add(Components::Body(1.0, false, true, {"FreezeRotation"}))
        .Add(Components::Capsule(0.45, 1.8, {0, 0.9, 0}))
        .Add(Components::Animator(Shapes::RacerController()))
        .Add(Components::Ragdoll(parts));
    // What both racers' controllers name: counter, body, models, ragdoll, effects, rope.
    json racer = AbilityEffects(doc);
    json models = json::array();
    for (int k = 0; k < kForms; ++k) models.push_back(std::string("heros.") + FormName(k));
    racer["Ui_LootControll"] = "counter";
    racer["Animator"] = "racer";
    racer["colli"] = "racer";
    racer["Heros"] = models;
    racer["DataGame"] = "DataGame";
    racer["Ragdoll"] = parts;
    racer["Position_FxLoot"] = "fxloot";
    racer["Color_Defaul"] = "#FFD54F";
    racer["Day"] = "day";
    racer["FxFormBurst"] = FormBurst(doc);
    racer["FxShimmer"] = Shimmer(doc);
    racer["KoStars"] = "kostars";
    if (hero) {
        racer["smooth"] = 10.0;
        root.Add(Components::Game("CharacterControll", racer));
        root.Add(Components::Game("CharacterCollision", {{"CharacterControll", "racer"}}));
    } else {
        root.Add({{"type", "NavAgent"}, {"speed", 7.0}, {"acceleration", 30.0}, {"angularSpeed", 720.0},
                  {"radius", 0.45}, {"height", 1.8}, {"stoppingDistance", 0.2}});
        racer["NavAgent"] = "racer";
        root.Add(Components::Game("BotControll", racer));
        root.Add(Components::Game("BotCollision", {{"BotControll", "racer"}}));
    }

    // One model per form under the hips, so a limp body carries the figure with it.
    doc.Add("heros").Name("Heros").Parent("Hips");
    for (int k = 0; k < kForms; ++k) {
        const std::string id = std::string("heros.") + FormName(k);
        // Human shows until the racer picks its form.
        Figure(doc, id, "heros", FormName(k), std::string("Forms/") + FormName(k), k == 6, k == 0);
    }
    KoStars(doc);
    Counter(doc, hero);
    if (hero) HeroRing(doc);
    // Under the effects group, as the ring and the stars: the racer's own children stay as they
    // were (short-lived effects come and go there).
    Shapes::BlobShadow(doc, "shadow", "fx", 1.1);
    doc.Add("fxloot").Name("Position_FxLoot").Parent("racer").Position({0, 0.05, 0});
    Rope(doc);
    return doc;
}

// One root holding a child for each form but Human. All twelve children start inactive, so an icon
// shows nothing and cannot be touched until one of them is activated.
Document TemplateWriter::Icon() {
    Document doc;
    json children = json::array();
    // As with the badges, form k is entry k - 1.
    for (int k = 1; k < kForms; ++k) children.push_back(std::string("icon.") + FormName(k));
    doc.Add("icon").Name("Icon").Add(Components::Game("IconControll", {{"List_Icon", children}}));
    for (int k = 1; k < kForms; ++k) {
        const std::string id = std::string("icon.") + FormName(k);
        // The child racers touch: its tag names the form (the tuning's icon tags).
        doc.Add(id).Name(FormName(k)).Parent("icon").Tag(std::string("Icon_") + FormName(k)).Active(false)
            .Add(Components::Sphere(0.6, {}, true))
            .Add(Components::Game("EachIconControll", {{"IconControll", "icon"}}));
        // The coin hangs under the touchable child, so it appears and disappears with it.
        doc.Add(id + ".coin").Name("Coin").Parent(id).Add(Components::Model(std::string("Icons/") + FormName(k)));
    }
    return doc;
}

Document TemplateWriter::Boss() {
    Document doc;
    Document::Object& root = doc.Add("boss");
    root.Name("Boss").Tag("Boss").Scale(1.8);
    const std::vector<std::string> parts = Skeleton(doc, "boss.", "boss", "Boss", "BossLeftHand", "BossRightHand");
    doc.Add("boss.looks").Name("Looks").Parent("boss.Hips");
    json lookIds = json::array();
    for (const char* look : {"Brute", "Golem", "Robot"}) {
        const std::string id = std::string("boss.looks.") + look;
        Figure(doc, id, "boss.looks", look, std::string("Boss/") + look, true, lookIds.empty());
        lookIds.push_back(id);
    }
    Shapes::BlobShadow(doc, "boss.shadow", "boss", 1.2);
    root.Add(Components::Animator(Shapes::BossController()))
        .Add(Components::Capsule(0.55, 2.0, {0, 1.0, 0}, true))
        .Add(Components::Game("BossControll", {{"RigidbodiesRagdoll", parts},
                                               {"animator", "boss"},
                                               {"hero", lookIds},
                                               {"idHero", 0},
                                               {"Hips", "boss.Hips"}}));
    return doc;
}

// `id` must be 0 to 5, as it indexes the table of looks directly. All pets share body, head, eyes
// and legs; the switch adds what tells them apart.
Document TemplateWriter::Pet(int id) {
    // Pets are built small: the racers show them at five times their template size.
    struct PetLook {
        const char* name;
        const char* body;
        const char* accent;
    };
    static const std::array<PetLook, 6> kPets = {{{"Pup", "#A1887F", "#5D4037"},
                                                  {"Kitten", "#FFB74D", "#E65100"},
                                                  {"Bunny", "#FAFAFA", "#F8BBD0"},
                                                  {"Chick", "#FFEE58", "#FF9800"},
                                                  {"Panda", "#FAFAFA", "#212121"},
                                                  {"Dragon", "#66BB6A", "#1B5E20"}}};
    const PetLook& look = kPets[static_cast<std::size_t>(id)];
    Document doc;
    doc.Add("pet")
        .Name(std::string("PET_") + std::to_string(id + 1))
        .Add(Components::Animator(Shapes::PetController()))
        .Add(Components::Game("PetController", {{"animator", "pet"}, {"speedPet", 1.0}}));
    Shapes::Part(doc, "pet.body", "pet", "Sphere", look.body, {0, 0.07, 0}, {0.1, 0.08, 0.13}).Name(look.name);
    Shapes::Part(doc, "pet.head", "pet", "Sphere", look.body, {0, 0.13, 0.07}, {0.085, 0.085, 0.085});
    Shapes::Part(doc, "pet.eyeL", "pet", "Sphere", kBlack, {-0.02, 0.145, 0.108}, {0.016, 0.016, 0.01});
    Shapes::Part(doc, "pet.eyeR", "pet", "Sphere", kBlack, {0.02, 0.145, 0.108}, {0.016, 0.016, 0.01});
    for (int leg = 0; leg < 4; ++leg) {
        // The parity of `leg` picks the side and its half picks front or back: leg 2 is even and
        // not below 2, so it stands at x = -0.03, z = -0.035, back left.
        const double x = leg % 2 == 0 ? -0.03 : 0.03;
        const double z = leg < 2 ? 0.035 : -0.035;
        // Only the panda, id 4, has legs in the accent colour.
        Shapes::Part(doc, "pet.leg" + std::to_string(leg), "pet", "Cylinder", id == 4 ? look.accent : look.body,
                     {x, 0.02, z}, {0.025, 0.02, 0.025});
    }
    switch (id) {
        case 0:  // floppy ears, a tail
            // The ears lean by opposite angles, so they mirror each other.
            Shapes::Part(doc, "pet.earL", "pet", "Box", look.accent, {-0.04, 0.14, 0.06}, {0.02, 0.05, 0.03}, {0, 0, 20});
            Shapes::Part(doc, "pet.earR", "pet", "Box", look.accent, {0.04, 0.14, 0.06}, {0.02, 0.05, 0.03}, {0, 0, -20});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.accent, {0, 0.1, -0.07}, {0.015, 0.025, 0.015}, {-40, 0, 0});
            break;
        case 1:  // pointed ears, a raised tail
            // A square box turned by 45 degrees stands on its corner, which makes the point. The
            // square is symmetric, so both ears can use the same angle.
            Shapes::Part(doc, "pet.earL", "pet", "Box", look.accent, {-0.03, 0.175, 0.07}, {0.025, 0.025, 0.01}, {0, 0, 45});
            Shapes::Part(doc, "pet.earR", "pet", "Box", look.accent, {0.03, 0.175, 0.07}, {0.025, 0.025, 0.01}, {0, 0, 45});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.accent, {0, 0.13, -0.08}, {0.014, 0.04, 0.014}, {-15, 0, 0});
            break;
        case 2:  // long ears, a puff tail
            Shapes::Part(doc, "pet.earL", "pet", "Capsule", look.body, {-0.02, 0.2, 0.06}, {0.02, 0.045, 0.012});
            Shapes::Part(doc, "pet.earR", "pet", "Capsule", look.body, {0.02, 0.2, 0.06}, {0.02, 0.045, 0.012});
            // The inner ears are smaller and sit 0.007 further forward than the ears, so the
            // accent colour shows at the front.
            Shapes::Part(doc, "pet.innerL", "pet", "Capsule", look.accent, {-0.02, 0.2, 0.067}, {0.01, 0.035, 0.006});
            Shapes::Part(doc, "pet.innerR", "pet", "Capsule", look.accent, {0.02, 0.2, 0.067}, {0.01, 0.035, 0.006});
            Shapes::Part(doc, "pet.tail", "pet", "Sphere", look.body, {0, 0.08, -0.075}, {0.035, 0.035, 0.035});
            break;
        case 3:  // a beak and little wings
            // Turned about the vertical axis, so that a corner of the box points forward as the
            // tip.
            Shapes::Part(doc, "pet.beak", "pet", "Box", look.accent, {0, 0.125, 0.115}, {0.025, 0.015, 0.025}, {0, 45, 0});
            Shapes::Part(doc, "pet.wingL", "pet", "Sphere", look.body, {-0.05, 0.08, 0}, {0.02, 0.05, 0.07});
            Shapes::Part(doc, "pet.wingR", "pet", "Sphere", look.body, {0.05, 0.08, 0}, {0.02, 0.05, 0.07});
            break;
        case 4:  // black ears and eye patches
            Shapes::Part(doc, "pet.earL", "pet", "Sphere", look.accent, {-0.035, 0.17, 0.06}, {0.03, 0.03, 0.015});
            Shapes::Part(doc, "pet.earR", "pet", "Sphere", look.accent, {0.035, 0.17, 0.06}, {0.03, 0.03, 0.015});
            // The patches are wider than the eyes but lie 0.005 behind them (0.103 against 0.108),
            // so the eyes stay visible on top.
            Shapes::Part(doc, "pet.patchL", "pet", "Sphere", look.accent, {-0.022, 0.142, 0.103}, {0.03, 0.035, 0.01});
            Shapes::Part(doc, "pet.patchR", "pet", "Sphere", look.accent, {0.022, 0.142, 0.103}, {0.03, 0.035, 0.01});
            break;
        // Reached by id 5, the dragon. Its horns have a fixed colour, as the look holds only a
        // body and an accent colour.
        default:  // horns, wings, a tail
            Shapes::Part(doc, "pet.hornL", "pet", "Box", "#FFF59D", {-0.025, 0.18, 0.06}, {0.01, 0.035, 0.01}, {-20, 0, 0});
            Shapes::Part(doc, "pet.hornR", "pet", "Box", "#FFF59D", {0.025, 0.18, 0.06}, {0.01, 0.035, 0.01}, {-20, 0, 0});
            // Flat boxes, 0.005 thick, tilted by opposite angles so that the two wings mirror each
            // other.
            Shapes::Part(doc, "pet.wingL", "pet", "Box", look.accent, {-0.08, 0.12, -0.01}, {0.08, 0.005, 0.06}, {0, 0, 25});
            Shapes::Part(doc, "pet.wingR", "pet", "Box", look.accent, {0.08, 0.12, -0.01}, {0.08, 0.005, 0.06}, {0, 0, -25});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.body, {0, 0.06, -0.11}, {0.02, 0.05, 0.02}, {-70, 0, 0});
            break;
    }
    return doc;
}

}  // namespace levelgen
