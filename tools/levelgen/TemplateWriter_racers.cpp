// The racers (hero and bot), the icon, the boss and the pets.
#include <array>
#include <string>
#include <vector>

#include "tools/levelgen/Components.h"
#include "tools/levelgen/Shapes.h"
#include "tools/levelgen/TemplateWriter.h"

namespace levelgen {

namespace {

using nlohmann::json;

constexpr const char* kSkin = "#F2C9A0";
constexpr const char* kTan = "#E0AC69";
constexpr const char* kBlack = "#1A1A1A";
constexpr const char* kWhite = "#FAFAFA";
constexpr const char* kGold = "#FFC83D";
constexpr const char* kRed = "#D32F2F";

// One form's look: colours of the basic figure; the accessories are added per form.
struct Look {
    const char* torso;
    const char* legs;
    const char* arms;
    const char* head;
};

// In TypeHuman order.
const std::array<Look, TemplateWriter::kForms> kLooks = {{
    {"#4A90D9", "#37474F", kSkin, kSkin},          // Human
    {"#F28C28", "#2E8B57", kTan, kTan},            // Aqua_Man
    {"#2E2E3A", "#2E2E3A", "#2E2E3A", "#2E2E3A"},  // Bat_Man
    {"#2B2540", "#2B2540", "#2B2540", "#2B2540"},  // Back_Panther
    {"#1F3C88", "#1A237E", "#1F3C88", kSkin},      // Doctor_Strange
    {"#7FD4F5", "#B3E5FC", "#7FD4F5", "#E1F5FE"},  // Frozen_Man
    {"#4CAF50", "#6A1B9A", "#4CAF50", "#4CAF50"},  // Hulk
    {"#C62828", "#C62828", "#C62828", "#C62828"},  // Iron_Man
    {"#3A6F8F", "#2F5A75", "#3A6F8F", "#3A6F8F"},  // King_Shark
    {"#546E7A", "#37474F", kSkin, kSkin},          // Thor
    {"#8D6E63", "#6D4C41", "#8D6E63", "#8D6E63"},  // Rock_Man
    {"#E53935", "#1E63D6", "#E53935", "#E53935"},  // Spider_Man
    {"#1E63D6", "#1E63D6", "#1E63D6", kSkin},      // Super_Man
}};

// The badge colours of the counter and the icons, in TypeHuman order.
const std::array<const char*, TemplateWriter::kForms> kFormColours = {
    "#F2C9A0", "#F28C28", "#2E2E3A", "#4B3F72", "#B3263A", "#7FD4F5", "#4CAF50",
    "#D4A017", "#3A6F8F", "#8A9BB0", "#8D6E63", "#E53935", "#1E63D6"};

// A figure of primitives under `parent` (local origin at the hips, feet at y = −0.95): one
// model of Heros, or one look of the boss.
void Figure(Document& doc, const std::string& id, const std::string& parent, const std::string& name, const Look& look,
            bool bulky, bool shown) {
    doc.Add(id).Name(name).Parent(parent).Active(shown);
    const double torsoWidth = bulky ? 0.64 : 0.5;
    const double armThickness = bulky ? 0.22 : 0.16;
    const double armX = bulky ? 0.42 : 0.34;
    Shapes::Part(doc, id + ".torso", id, "Capsule", look.torso, {0, 0.25, 0}, {torsoWidth, 0.35, 0.34});
    // The limbs carry the names the animation clips move.
    Shapes::Part(doc, id + ".legL", id, "Capsule", look.legs, {-0.13, -0.52, 0}, {0.2, 0.21, 0.2}).Name("LegL");
    Shapes::Part(doc, id + ".legR", id, "Capsule", look.legs, {0.13, -0.52, 0}, {0.2, 0.21, 0.2}).Name("LegR");
    Shapes::Part(doc, id + ".armL", id, "Capsule", look.arms, {-armX, 0.22, 0}, {armThickness, 0.18, armThickness})
        .Name("ArmL");
    Shapes::Part(doc, id + ".armR", id, "Capsule", look.arms, {armX, 0.22, 0}, {armThickness, 0.18, armThickness})
        .Name("ArmR");
    Shapes::Part(doc, id + ".head", id, "Sphere", look.head, {0, 0.85, 0}, {0.42, 0.42, 0.42});
    Shapes::Part(doc, id + ".eyeL", id, "Sphere", kWhite, {-0.08, 0.88, 0.18}, {0.09, 0.09, 0.05});
    Shapes::Part(doc, id + ".eyeR", id, "Sphere", kWhite, {0.08, 0.88, 0.18}, {0.09, 0.09, 0.05});
}

void Cape(Document& doc, const std::string& id, const char* colour) {
    Shapes::Part(doc, id + ".cape", id, "Box", colour, {0, 0.1, -0.21}, {0.5, 0.9, 0.04}, {8, 0, 0});
}

// The accessories that tell the forms apart.
void Accessories(Document& doc, const std::string& id, int form) {
    switch (form) {
        case 0:  // Human: hair and a belt
            Shapes::Part(doc, id + ".hair", id, "Sphere", "#5D4037", {0, 0.98, -0.03}, {0.44, 0.24, 0.44});
            Shapes::Part(doc, id + ".belt", id, "Cylinder", "#3E2723", {0, -0.06, 0}, {0.52, 0.03, 0.36});
            break;
        case 1:  // Aqua_Man: blond hair and a trident
            Shapes::Part(doc, id + ".hair", id, "Sphere", "#F9D71C", {0, 0.98, -0.04}, {0.45, 0.26, 0.45});
            Shapes::Part(doc, id + ".tridentShaft", id, "Cylinder", kGold, {0.46, 0.3, 0.12}, {0.05, 0.55, 0.05});
            for (int p = -1; p <= 1; ++p)
                Shapes::Part(doc, id + ".tridentProng" + std::to_string(p + 1), id, "Box", kGold,
                             {0.46 + 0.07 * p, 0.92, 0.12}, {0.03, 0.16, 0.03});
            break;
        case 2:  // Bat_Man: cape, ears, emblem
            Cape(doc, id, kBlack);
            Shapes::Part(doc, id + ".earL", id, "Box", "#2E2E3A", {-0.11, 1.08, 0}, {0.06, 0.16, 0.06});
            Shapes::Part(doc, id + ".earR", id, "Box", "#2E2E3A", {0.11, 1.08, 0}, {0.06, 0.16, 0.06});
            Shapes::Part(doc, id + ".emblem", id, "Box", "#FFD54F", {0, 0.42, 0.17}, {0.22, 0.1, 0.02});
            break;
        case 3:  // Back_Panther: round ears and a silver collar
            Shapes::Part(doc, id + ".earL", id, "Sphere", "#2B2540", {-0.13, 1.04, 0}, {0.1, 0.1, 0.06});
            Shapes::Part(doc, id + ".earR", id, "Sphere", "#2B2540", {0.13, 1.04, 0}, {0.1, 0.1, 0.06});
            Shapes::Part(doc, id + ".collar", id, "Cylinder", "#CFD8DC", {0, 0.6, 0}, {0.3, 0.03, 0.3});
            break;
        case 4:  // Doctor_Strange: red cape, high collar, amulet
            Cape(doc, id, kRed);
            Shapes::Part(doc, id + ".collar", id, "Box", kRed, {0, 0.66, -0.12}, {0.42, 0.22, 0.04});
            Shapes::Part(doc, id + ".amulet", id, "Sphere", "#FFEB3B", {0, 0.45, 0.18}, {0.1, 0.1, 0.05});
            break;
        case 5:  // Frozen_Man: an ice crown and shoulder shards
            for (int p = -1; p <= 1; ++p)
                Shapes::Part(doc, id + ".crown" + std::to_string(p + 1), id, "Box", "#E0F7FA", {0.1 * p, 1.1, 0},
                             {0.06, 0.2, 0.06}, {0, 0, -20.0 * p});
            Shapes::Part(doc, id + ".shardL", id, "Box", "#E0F7FA", {-0.3, 0.55, 0}, {0.1, 0.18, 0.1}, {0, 45, 20});
            Shapes::Part(doc, id + ".shardR", id, "Box", "#E0F7FA", {0.3, 0.55, 0}, {0.1, 0.18, 0.1}, {0, 45, -20});
            break;
        case 6:  // Hulk: torn shorts and a scowl
            Shapes::Part(doc, id + ".shorts", id, "Cylinder", "#6A1B9A", {0, -0.12, 0}, {0.56, 0.1, 0.38});
            Shapes::Part(doc, id + ".brow", id, "Box", "#2E7D32", {0, 0.95, 0.17}, {0.3, 0.05, 0.05});
            break;
        case 7:  // Iron_Man: gold face plate and a glowing chest
            Shapes::Part(doc, id + ".faceplate", id, "Box", kGold, {0, 0.84, 0.15}, {0.28, 0.26, 0.08});
            Shapes::Part(doc, id + ".reactor", id, "Sphere", "#80DEEA", {0, 0.42, 0.18}, {0.11, 0.11, 0.05});
            break;
        case 8:  // King_Shark: dorsal fin and teeth
            Shapes::Part(doc, id + ".fin", id, "Box", "#2F5A75", {0, 0.62, -0.24}, {0.06, 0.38, 0.3}, {-20, 0, 0});
            Shapes::Part(doc, id + ".teeth", id, "Box", kWhite, {0, 0.74, 0.19}, {0.24, 0.05, 0.03});
            break;
        case 9:  // Thor: red cape, winged helmet, hammer
            Cape(doc, id, kRed);
            Shapes::Part(doc, id + ".helmet", id, "Sphere", "#B0BEC5", {0, 0.97, 0}, {0.44, 0.22, 0.44});
            Shapes::Part(doc, id + ".wingL", id, "Box", kWhite, {-0.23, 1.0, 0}, {0.04, 0.16, 0.1}, {0, 0, 25});
            Shapes::Part(doc, id + ".wingR", id, "Box", kWhite, {0.23, 1.0, 0}, {0.04, 0.16, 0.1}, {0, 0, -25});
            Shapes::Part(doc, id + ".hammerHead", id, "Box", "#90A4AE", {0.42, -0.18, 0.1}, {0.24, 0.14, 0.14});
            Shapes::Part(doc, id + ".hammerGrip", id, "Cylinder", "#6D4C41", {0.42, 0.02, 0.1}, {0.04, 0.12, 0.04});
            break;
        case 10:  // Rock_Man: boulders on the shoulders and chest
            Shapes::Part(doc, id + ".rockL", id, "Sphere", "#A1887F", {-0.28, 0.55, 0}, {0.2, 0.16, 0.2});
            Shapes::Part(doc, id + ".rockR", id, "Sphere", "#A1887F", {0.28, 0.55, 0}, {0.2, 0.16, 0.2});
            Shapes::Part(doc, id + ".rockChest", id, "Sphere", "#795548", {0.06, 0.3, 0.15}, {0.16, 0.14, 0.1});
            break;
        case 11:  // Spider_Man: web lines and big white eyes
            Shapes::Part(doc, id + ".webH", id, "Box", kBlack, {0, 0.3, 0.17}, {0.48, 0.015, 0.01});
            Shapes::Part(doc, id + ".webV", id, "Box", kBlack, {0, 0.3, 0.17}, {0.015, 0.6, 0.01});
            Shapes::Part(doc, id + ".spider", id, "Sphere", kBlack, {0, 0.42, 0.17}, {0.08, 0.1, 0.03});
            Shapes::Part(doc, id + ".lensL", id, "Sphere", kWhite, {-0.09, 0.87, 0.17}, {0.12, 0.08, 0.04});
            Shapes::Part(doc, id + ".lensR", id, "Sphere", kWhite, {0.09, 0.87, 0.17}, {0.12, 0.08, 0.04});
            break;
        case 12:  // Super_Man: red cape, boots, emblem
            Cape(doc, id, kRed);
            Shapes::Part(doc, id + ".bootL", id, "Cylinder", kRed, {-0.13, -0.85, 0}, {0.21, 0.08, 0.21});
            Shapes::Part(doc, id + ".bootR", id, "Cylinder", kRed, {0.13, -0.85, 0}, {0.21, 0.08, 0.21});
            Shapes::Part(doc, id + ".emblem", id, "Box", "#FFEB3B", {0, 0.42, 0.17}, {0.16, 0.14, 0.02}, {0, 0, 45});
            Shapes::Part(doc, id + ".hair", id, "Sphere", kBlack, {0, 0.98, -0.03}, {0.44, 0.22, 0.44});
            break;
        default: break;
    }
}

// The body parts of a ragdoll under `parent` (the racer's or the boss's root), joined by
// joints, kinematic while animated. Returns the part ids, root part first.
std::vector<std::string> Skeleton(Document& doc, const std::string& prefix, const std::string& parent,
                                  const std::string& partTag, const std::string& leftFist, const std::string& rightFist) {
    auto part = [&](const std::string& name, const std::string& parentId, V3 position, json collider,
                    const std::string& jointTo, V3 anchor) -> Document::Object& {
        Document::Object& o = doc.Add(prefix + name);
        o.Name(name).Parent(parentId).Tag(partTag).Position(position);
        o.Add(Components::Body(name == "Hips" ? 2.0 : 1.0, true, true)).Add(std::move(collider));
        if (!jointTo.empty()) o.Add(Components::ConeJoint(prefix + jointTo, anchor, 35.0, 25.0));
        return o;
    };
    part("Hips", parent, {0, 0.95, 0}, Components::Box({0.44, 0.24, 0.28}), "", {});
    part("Chest", prefix + "Hips", {0, 0.32, 0}, Components::Box({0.46, 0.4, 0.28}), "Hips", {0, -0.18, 0});
    part("Head", prefix + "Chest", {0, 0.53, 0}, Components::Sphere(0.2), "Chest", {0, -0.2, 0});
    part("LeftArm", prefix + "Chest", {-0.34, -0.1, 0}, Components::Capsule(0.08, 0.56, {0, 0, 0}), "Chest", {0, 0.26, 0});
    part("RightArm", prefix + "Chest", {0.34, -0.1, 0}, Components::Capsule(0.08, 0.56, {0, 0, 0}), "Chest", {0, 0.26, 0});
    part("LeftLeg", prefix + "Hips", {-0.13, -0.47, 0}, Components::Capsule(0.09, 0.8, {0, 0, 0}), "Hips", {0, 0.38, 0});
    part("RightLeg", prefix + "Hips", {0.13, -0.47, 0}, Components::Capsule(0.09, 0.8, {0, 0, 0}), "Hips", {0, 0.38, 0});
    // The fists: trigger volumes on the arms' bodies, tagged for what they hit.
    doc.Add(prefix + "LeftFist").Name(leftFist).Parent(prefix + "LeftArm").Tag(leftFist).Position({0, -0.32, 0.05})
        .Add(Components::Sphere(0.13, {}, true));
    doc.Add(prefix + "RightFist").Name(rightFist).Parent(prefix + "RightArm").Tag(rightFist).Position({0, -0.32, 0.05})
        .Add(Components::Sphere(0.13, {}, true));
    return {prefix + "Hips", prefix + "Chest", prefix + "Head", prefix + "LeftArm", prefix + "RightArm",
            prefix + "LeftLeg", prefix + "RightLeg"};
}

// One ability effect list: a group of particle systems, each on an object of its own that the
// racer activates and plays when the ability runs.
json EffectList(Document& doc, const std::string& name, const std::vector<std::pair<V3, FxLook>>& systems) {
    const std::string group = "fx." + name;
    doc.Add(group).Name(name).Parent("fx");
    json ids = json::array();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        ids.push_back(group + "." + std::to_string(i));
        FxLook look = systems[i].second;
        look.playOnAwake = false;
        doc.Add(group + "." + std::to_string(i)).Name(name + "_" + std::to_string(i)).Parent(group)
            .Active(false).Position(systems[i].first).Rotation({-90, 0, 0}).Add(Components::Particles(look));
    }
    return ids;
}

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
    doc.Add("fx").Name("Fx").Parent("racer");
    json lists = json::object();
    auto EffectList = [&](Document& d, const std::string& name, const std::vector<std::pair<V3, FxLook>>& systems) {
        lists[name] = levelgen::EffectList(d, name, systems);
    };
    EffectList(doc, "FxIronMan", {{{-0.13, 0.02, 0}, Fx("#FFB74D", 0.18, 4.0, 60, 0.05)},
                                  {{0.13, 0.02, 0}, Fx("#FFB74D", 0.18, 4.0, 60, 0.05)}});
    EffectList(doc, "FxFrozenMan", {{{0, 0.2, 0.5}, Fx("#E1F5FE", 0.35, 2.5, 50, 0.4)}});
    EffectList(doc, "FxSuperMan", {{{0, 0.9, -0.4}, Fx("#90CAF9", 0.12, 3.0, 40, 0.3)}});
    EffectList(doc, "FxHulk", {{{0, 0.05, 0.6}, Fx("#81C784", 0.5, 5.0, 80, 0.6)}});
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
    return lists;
}

// The icon counter above the racer's head: the count's text and one badge per form, hidden
// until the race starts.
void Counter(Document& doc) {
    json badges = json::array();
    for (int k = 1; k < TemplateWriter::kForms; ++k) badges.push_back(std::string("counter.badge.") + TemplateWriter::FormName(k));
    doc.Add("counter").Name("Ui_LootControll").Parent("racer").Active(false).Position({0, 2.5, 0})
        .Add(Components::Game("Ui_LootControll", {{"List_Icon", badges}, {"textMesh", "counter.text"}}));
    Shapes::Part(doc, "counter.plate", "counter", "Quad", "#263238CC", {0, 0, 0.01}, {1.2, 0.45, 1});
    doc.Add("counter.text").Name("Text").Parent("counter").Position({0.2, 0, 0})
        .Add({{"type", "TextMesh"}, {"color", kWhite}, {"size", 0.35}});
    doc.Add("counter.badges").Name("List_Icon").Parent("counter").Position({-0.35, 0, 0});
    for (int k = 1; k < TemplateWriter::kForms; ++k)
        Shapes::Part(doc, std::string("counter.badge.") + TemplateWriter::FormName(k), "counter.badges", "Quad",
                     kFormColours[static_cast<std::size_t>(k)], {0, 0, 0}, {0.36, 0.36, 1})
            .Name(TemplateWriter::FormName(k))
            .Active(false);
}

// The bat form's rope, rolled up until the rope swing lets it out.
void Rope(Document& doc) {
    doc.Add("day").Name("Day").Parent("racer").Active(false).Position({0, 1.5, 0.35}).Scale(V3{1, 0, 1});
    Shapes::Part(doc, "day.rope", "day", "Cylinder", "#8D6E63", {0, 3, 0}, {0.06, 3, 0.06}).Name("Rope");
    Shapes::Part(doc, "day.hook", "day", "Sphere", "#9E9E9E", {0, 6, 0}, {0.18, 0.18, 0.18}).Name("Hook");
}

}  // namespace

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
        Figure(doc, id, "heros", FormName(k), kLooks[static_cast<std::size_t>(k)], k == 6, k == 0);
        Accessories(doc, id, k);
    }
    Counter(doc);
    doc.Add("fxloot").Name("Position_FxLoot").Parent("racer").Position({0, 0.05, 0});
    Rope(doc);
    return doc;
}

Document TemplateWriter::Icon() {
    Document doc;
    json children = json::array();
    for (int k = 1; k < kForms; ++k) children.push_back(std::string("icon.") + FormName(k));
    doc.Add("icon").Name("Icon").Add(Components::Game("IconControll", {{"List_Icon", children}}));
    for (int k = 1; k < kForms; ++k) {
        const std::string id = std::string("icon.") + FormName(k);
        const char* colour = kFormColours[static_cast<std::size_t>(k)];
        // The child racers touch: its tag names the form (the tuning's icon tags).
        doc.Add(id).Name(FormName(k)).Parent("icon").Tag(std::string("Icon_") + FormName(k)).Active(false)
            .Add(Components::Sphere(0.6, {}, true))
            .Add(Components::Game("EachIconControll", {{"IconControll", "icon"}}));
        Shapes::Part(doc, id + ".rim", id, "Cylinder", kGold, {0, 0, 0.02}, {1.0, 0.05, 1.0}, {90, 0, 0});
        Shapes::Part(doc, id + ".coin", id, "Cylinder", colour, {0, 0, -0.01}, {0.86, 0.06, 0.86}, {90, 0, 0});
        Shapes::Part(doc, id + ".face", id, "Sphere", kLooks[static_cast<std::size_t>(k)].head, {0, 0.05, -0.06},
                     {0.36, 0.36, 0.12});
        Shapes::Part(doc, id + ".mark", id, "Box", kLooks[static_cast<std::size_t>(k)].torso, {0, -0.24, -0.06},
                     {0.34, 0.12, 0.08});
    }
    return doc;
}

Document TemplateWriter::Boss() {
    Document doc;
    Document::Object& root = doc.Add("boss");
    root.Name("Boss").Tag("Boss").Scale(1.8);
    const std::vector<std::string> parts = Skeleton(doc, "boss.", "boss", "Boss", "BossLeftHand", "BossRightHand");
    doc.Add("boss.looks").Name("Looks").Parent("boss.Hips");
    const std::array<std::pair<const char*, Look>, 3> looks = {{
        {"Brute", {"#8E2424", "#3E2723", "#B71C1C", "#C62828"}},
        {"Golem", {"#78909C", "#546E7A", "#90A4AE", "#78909C"}},
        {"Robot", {"#B0BEC5", "#607D8B", "#CFD8DC", "#ECEFF1"}},
    }};
    json lookIds = json::array();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const std::string id = std::string("boss.looks.") + looks[i].first;
        Figure(doc, id, "boss.looks", looks[i].first, looks[i].second, true, i == 0);
        Shapes::Part(doc, id + ".gloveL", id, "Sphere", kRed, {-0.42, -0.1, 0.08}, {0.26, 0.26, 0.26});
        Shapes::Part(doc, id + ".gloveR", id, "Sphere", kRed, {0.42, -0.1, 0.08}, {0.26, 0.26, 0.26});
        lookIds.push_back(id);
    }
    Shapes::Part(doc, "boss.looks.Brute.hornL", "boss.looks.Brute", "Box", "#EFEBE9", {-0.16, 1.08, 0}, {0.06, 0.2, 0.06},
                 {0, 0, 20});
    Shapes::Part(doc, "boss.looks.Brute.hornR", "boss.looks.Brute", "Box", "#EFEBE9", {0.16, 1.08, 0}, {0.06, 0.2, 0.06},
                 {0, 0, -20});
    Shapes::Part(doc, "boss.looks.Robot.antenna", "boss.looks.Robot", "Cylinder", "#FF5252", {0, 1.15, 0},
                 {0.04, 0.12, 0.04});
    root.Add(Components::Animator(Shapes::BossController()))
        .Add(Components::Capsule(0.55, 2.0, {0, 1.0, 0}, true))
        .Add(Components::Game("BossControll", {{"RigidbodiesRagdoll", parts},
                                               {"animator", "boss"},
                                               {"hero", lookIds},
                                               {"idHero", 0},
                                               {"Hips", "boss.Hips"}}));
    return doc;
}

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
    doc.Add("pet").Name(std::string("PET_") + std::to_string(id + 1)).Add(Components::Animator(Shapes::PetController()));
    Shapes::Part(doc, "pet.body", "pet", "Sphere", look.body, {0, 0.07, 0}, {0.1, 0.08, 0.13}).Name(look.name);
    Shapes::Part(doc, "pet.head", "pet", "Sphere", look.body, {0, 0.13, 0.07}, {0.085, 0.085, 0.085});
    Shapes::Part(doc, "pet.eyeL", "pet", "Sphere", kBlack, {-0.02, 0.145, 0.108}, {0.016, 0.016, 0.01});
    Shapes::Part(doc, "pet.eyeR", "pet", "Sphere", kBlack, {0.02, 0.145, 0.108}, {0.016, 0.016, 0.01});
    for (int leg = 0; leg < 4; ++leg) {
        const double x = leg % 2 == 0 ? -0.03 : 0.03;
        const double z = leg < 2 ? 0.035 : -0.035;
        Shapes::Part(doc, "pet.leg" + std::to_string(leg), "pet", "Cylinder", id == 4 ? look.accent : look.body,
                     {x, 0.02, z}, {0.025, 0.02, 0.025});
    }
    switch (id) {
        case 0:  // floppy ears, a tail
            Shapes::Part(doc, "pet.earL", "pet", "Box", look.accent, {-0.04, 0.14, 0.06}, {0.02, 0.05, 0.03}, {0, 0, 20});
            Shapes::Part(doc, "pet.earR", "pet", "Box", look.accent, {0.04, 0.14, 0.06}, {0.02, 0.05, 0.03}, {0, 0, -20});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.accent, {0, 0.1, -0.07}, {0.015, 0.025, 0.015}, {-40, 0, 0});
            break;
        case 1:  // pointed ears, a raised tail
            Shapes::Part(doc, "pet.earL", "pet", "Box", look.accent, {-0.03, 0.175, 0.07}, {0.025, 0.025, 0.01}, {0, 0, 45});
            Shapes::Part(doc, "pet.earR", "pet", "Box", look.accent, {0.03, 0.175, 0.07}, {0.025, 0.025, 0.01}, {0, 0, 45});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.accent, {0, 0.13, -0.08}, {0.014, 0.04, 0.014}, {-15, 0, 0});
            break;
        case 2:  // long ears, a puff tail
            Shapes::Part(doc, "pet.earL", "pet", "Capsule", look.body, {-0.02, 0.2, 0.06}, {0.02, 0.045, 0.012});
            Shapes::Part(doc, "pet.earR", "pet", "Capsule", look.body, {0.02, 0.2, 0.06}, {0.02, 0.045, 0.012});
            Shapes::Part(doc, "pet.innerL", "pet", "Capsule", look.accent, {-0.02, 0.2, 0.067}, {0.01, 0.035, 0.006});
            Shapes::Part(doc, "pet.innerR", "pet", "Capsule", look.accent, {0.02, 0.2, 0.067}, {0.01, 0.035, 0.006});
            Shapes::Part(doc, "pet.tail", "pet", "Sphere", look.body, {0, 0.08, -0.075}, {0.035, 0.035, 0.035});
            break;
        case 3:  // a beak and little wings
            Shapes::Part(doc, "pet.beak", "pet", "Box", look.accent, {0, 0.125, 0.115}, {0.025, 0.015, 0.025}, {0, 45, 0});
            Shapes::Part(doc, "pet.wingL", "pet", "Sphere", look.body, {-0.05, 0.08, 0}, {0.02, 0.05, 0.07});
            Shapes::Part(doc, "pet.wingR", "pet", "Sphere", look.body, {0.05, 0.08, 0}, {0.02, 0.05, 0.07});
            break;
        case 4:  // black ears and eye patches
            Shapes::Part(doc, "pet.earL", "pet", "Sphere", look.accent, {-0.035, 0.17, 0.06}, {0.03, 0.03, 0.015});
            Shapes::Part(doc, "pet.earR", "pet", "Sphere", look.accent, {0.035, 0.17, 0.06}, {0.03, 0.03, 0.015});
            Shapes::Part(doc, "pet.patchL", "pet", "Sphere", look.accent, {-0.022, 0.142, 0.103}, {0.03, 0.035, 0.01});
            Shapes::Part(doc, "pet.patchR", "pet", "Sphere", look.accent, {0.022, 0.142, 0.103}, {0.03, 0.035, 0.01});
            break;
        default:  // horns, wings, a tail
            Shapes::Part(doc, "pet.hornL", "pet", "Box", "#FFF59D", {-0.025, 0.18, 0.06}, {0.01, 0.035, 0.01}, {-20, 0, 0});
            Shapes::Part(doc, "pet.hornR", "pet", "Box", "#FFF59D", {0.025, 0.18, 0.06}, {0.01, 0.035, 0.01}, {-20, 0, 0});
            Shapes::Part(doc, "pet.wingL", "pet", "Box", look.accent, {-0.08, 0.12, -0.01}, {0.08, 0.005, 0.06}, {0, 0, 25});
            Shapes::Part(doc, "pet.wingR", "pet", "Box", look.accent, {0.08, 0.12, -0.01}, {0.08, 0.005, 0.06}, {0, 0, -25});
            Shapes::Part(doc, "pet.tail", "pet", "Capsule", look.body, {0, 0.06, -0.11}, {0.02, 0.05, 0.02}, {-70, 0, 0});
            break;
    }
    return doc;
}

}  // namespace levelgen
