// The racers' thirteen forms (Human, the base racer, and the twelve super-hero forms) and the
// boss's looks: low-poly figures told apart by colour and silhouette.
#include <array>
#include <string>

#include "tools/modelgen/ModelBuilder.h"
#include "tools/modelgen/Models.h"

namespace modelgen {
namespace {

const Color kWhite = Hex("#FAFAFA");
const Color kBlack = Hex("#1A1A1A");
const Color kGold = Hex("#FFC83D");
const Color kRed = Hex("#D32F2F");
const Color kSkin = Hex("#F2C9A0");

// A figure's colours; the accessories come per form.
struct Look {
    const char* name;
    Color torso, legs, arms, head, hands, feet;
    bool bulky = false;
};

// The five parts of one figure, built side by side.
struct Figure {
    ModelBuilder body, armL, armR, legL, legR;
};

// The plain figure: torso, head, eyes, arms hanging from the shoulders, legs from the hips.
// A suited figure wears its form's body texture on the torso instead of the torso's colour.
Figure Base(const Look& look, bool suited) {
    Figure f;
    const float width = look.bulky ? 0.66f : 0.5f;
    const float arm = look.bulky ? 0.2f : 0.15f;
    const Place torso{{0, 0.2f, 0}, {width, 0.62f, 0.32f}};
    if (suited) f.body.SuitTube(torso, 8, 1.18f);
    else f.body.Tube(torso, look.torso, 8, 1.18f);
    f.body.Box({{0, -0.12f, 0}, {width * 0.92f, 0.1f, 0.3f}}, look.legs)
        .Ball({{0, 0.8f, 0}, {0.42f, 0.44f, 0.42f}}, look.head)
        .Box({{-0.08f, 0.84f, 0.19f}, {0.08f, 0.08f, 0.04f}}, kWhite)
        .Box({{0.08f, 0.84f, 0.19f}, {0.08f, 0.08f, 0.04f}}, kWhite)
        .Box({{-0.08f, 0.84f, 0.21f}, {0.04f, 0.05f, 0.02f}}, kBlack)
        .Box({{0.08f, 0.84f, 0.21f}, {0.04f, 0.05f, 0.02f}}, kBlack);
    for (ModelBuilder* a : {&f.armL, &f.armR})
        a->Tube({{0, -0.2f, 0}, {arm, 0.42f, arm}}, look.arms, 6, 1.15f)
            .Ball({{0, -0.45f, 0.01f}, {arm * 1.35f, arm * 1.35f, arm * 1.35f}}, look.hands, 6, 4);
    for (ModelBuilder* l : {&f.legL, &f.legR})
        l->Tube({{0, -0.36f, 0}, {0.19f, 0.72f, 0.19f}}, look.legs, 6, 1.1f)
            .Box({{0, -0.78f, 0.05f}, {0.2f, 0.12f, 0.3f}}, look.feet);
    return f;
}

void Cape(ModelBuilder& body, const Color& c) {
    // Hangs from the shoulders, flaring out behind the legs.
    body.Tube({{0, 0.02f, -0.22f}, {0.62f, 1.0f, 0.05f}, {10, 0, 0}}, c, 4, 0.6f);
}

void Accessories(Figure& f, int form) {
    switch (form) {
        case 0:  // Human: hair and a belt
            f.body.Ball({{0, 0.95f, -0.03f}, {0.45f, 0.24f, 0.45f}}, Hex("#5D4037"))
                .Box({{0, -0.04f, 0}, {0.54f, 0.06f, 0.34f}}, Hex("#3E2723"));
            break;
        case 1:  // Aqua_Man: long blond hair, scaled belt, a trident in the right hand
            f.body.Ball({{0, 0.92f, -0.06f}, {0.47f, 0.36f, 0.46f}}, Hex("#F9D71C"))
                .Box({{0, -0.04f, 0}, {0.54f, 0.07f, 0.34f}}, kGold);
            f.armR.Tube({{0, -0.3f, 0.08f}, {0.05f, 1.3f, 0.05f}}, kGold, 5);
            for (int p = -1; p <= 1; ++p)
                f.armR.Cone({{0.08f * static_cast<float>(p), 0.45f, 0.08f}, {0.05f, 0.2f, 0.05f}}, kGold, 4);
            f.armR.Box({{0, 0.35f, 0.08f}, {0.22f, 0.04f, 0.04f}}, kGold);
            break;
        case 2:  // Bat_Man: cape, pointed ears, a mask that leaves the jaw bare (the emblem is the suit's)
            Cape(f.body, kBlack);
            f.body.Cone({{-0.11f, 1.06f, 0}, {0.08f, 0.2f, 0.08f}}, Hex("#2E2E3A"), 4)
                .Cone({{0.11f, 1.06f, 0}, {0.08f, 0.2f, 0.08f}}, Hex("#2E2E3A"), 4)
                .Box({{0, 0.7f, 0.13f}, {0.26f, 0.12f, 0.12f}}, kSkin)
                .Box({{0, -0.04f, 0}, {0.54f, 0.07f, 0.34f}}, Hex("#FFD54F"));
            break;
        case 3:  // Back_Panther: pointed ears, silver necklace and lines
            f.body.Cone({{-0.13f, 1.0f, 0}, {0.1f, 0.14f, 0.06f}}, Hex("#2B2540"), 4)
                .Cone({{0.13f, 1.0f, 0}, {0.1f, 0.14f, 0.06f}}, Hex("#2B2540"), 4)
                .Tube({{0, 0.53f, 0}, {0.36f, 0.04f, 0.3f}}, Hex("#CFD8DC"), 8)
                .Box({{-0.1f, 0.3f, 0.17f}, {0.03f, 0.35f, 0.02f}}, Hex("#B39DDB"))
                .Box({{0.1f, 0.3f, 0.17f}, {0.03f, 0.35f, 0.02f}}, Hex("#B39DDB"));
            break;
        case 4:  // Doctor_Strange: red cape, high collar, amulet, a glowing shield of runes
            Cape(f.body, kRed);
            f.body.Box({{0, 0.62f, -0.13f}, {0.46f, 0.26f, 0.04f}, {-10, 0, 0}}, kRed)
                .Ball({{0, 0.42f, 0.18f}, {0.11f, 0.11f, 0.05f}}, Hex("#FFEB3B"), 6, 4)
                .Ball({{0, 0.95f, -0.02f}, {0.44f, 0.2f, 0.44f}}, kBlack);
            f.armR.Tube({{0, -0.5f, 0.18f}, {0.42f, 0.03f, 0.42f}, {90, 0, 0}}, Hex("#FF9800"), 10);
            break;
        case 5:  // Frozen_Man: an ice crown, shoulder shards, an icicle in the hand
            for (int p = -1; p <= 1; ++p)
                f.body.Cone({{0.11f * static_cast<float>(p), 1.08f, 0}, {0.08f, 0.24f, 0.08f}, {0, 0, -20.0f * static_cast<float>(p)}},
                            Hex("#E0F7FA"), 4);
            f.body.Cone({{-0.3f, 0.6f, 0}, {0.14f, 0.24f, 0.14f}, {0, 0, 30}}, Hex("#E0F7FA"), 4)
                .Cone({{0.3f, 0.6f, 0}, {0.14f, 0.24f, 0.14f}, {0, 0, -30}}, Hex("#E0F7FA"), 4);
            f.armR.Cone({{0, -0.62f, 0.05f}, {0.07f, 0.3f, 0.07f}, {180, 0, 0}}, Hex("#B3E5FC"), 4);
            break;
        case 6:  // Hulk: torn purple shorts, a heavy brow, huge fists
            f.body.Tube({{0, -0.12f, 0}, {0.7f, 0.16f, 0.38f}}, Hex("#6A1B9A"), 8)
                .Box({{0, 0.93f, 0.17f}, {0.32f, 0.06f, 0.06f}}, Hex("#2E7D32"))
                .Box({{0, 0.5f, 0.12f}, {0.5f, 0.2f, 0.1f}}, Hex("#43A047"));
            for (ModelBuilder* a : {&f.armL, &f.armR}) a->Ball({{0, -0.47f, 0.02f}, {0.32f, 0.3f, 0.32f}}, Hex("#388E3C"), 6, 4);
            break;
        case 7:  // Iron_Man: gold mask, glowing chest, gold gauntlets and boots
            f.body.Box({{0, 0.8f, 0.15f}, {0.3f, 0.3f, 0.1f}}, kGold)
                .Box({{0, 0.86f, 0.2f}, {0.22f, 0.04f, 0.02f}}, Hex("#80DEEA"))
                .Tube({{0, 0.4f, 0.17f}, {0.13f, 0.04f, 0.13f}, {90, 0, 0}}, Hex("#80DEEA"), 8);
            for (ModelBuilder* a : {&f.armL, &f.armR}) a->Tube({{0, -0.34f, 0}, {0.19f, 0.14f, 0.19f}}, kGold, 6);
            break;
        case 8:  // King_Shark: a long snout, teeth, a dorsal fin, a tail
            f.body.Ball({{0, 0.76f, 0.14f}, {0.36f, 0.26f, 0.34f}}, Hex("#3A6F8F"))
                .Box({{0, 0.7f, 0.3f}, {0.26f, 0.05f, 0.04f}}, kWhite)
                .Wedge({{0, 0.6f, -0.24f}, {0.45f, 0.5f, 0.06f}, {0, 90, 0}}, Hex("#2F5A75"))
                .Box({{0, 0.2f, 0.16f}, {0.36f, 0.5f, 0.04f}}, Hex("#CFD8DC"))
                .Cone({{0, -0.2f, -0.3f}, {0.12f, 0.4f, 0.12f}, {-120, 0, 0}}, Hex("#2F5A75"), 5);
            break;
        case 9:  // Thor: red cape, winged helmet, beard, the hammer in the right hand
            Cape(f.body, kRed);
            f.body.Ball({{0, 0.95f, 0}, {0.46f, 0.24f, 0.46f}}, Hex("#B0BEC5"))
                .Wedge({{-0.25f, 1.0f, 0}, {0.2f, 0.24f, 0.04f}, {0, 90, 30}}, kWhite)
                .Wedge({{0.25f, 1.0f, 0}, {0.2f, 0.24f, 0.04f}, {0, 90, -30}}, kWhite)
                .Ball({{0, 0.68f, 0.12f}, {0.3f, 0.2f, 0.2f}}, Hex("#F9A825"), 6, 4)
                .Ball({{-0.12f, 0.42f, 0.16f}, {0.1f, 0.1f, 0.04f}}, Hex("#CFD8DC"), 6, 4)
                .Ball({{0.12f, 0.42f, 0.16f}, {0.1f, 0.1f, 0.04f}}, Hex("#CFD8DC"), 6, 4);
            f.armR.Tube({{0, -0.56f, 0.1f}, {0.06f, 0.3f, 0.06f}, {90, 0, 0}}, Hex("#6D4C41"), 5)
                .Box({{0, -0.56f, 0.32f}, {0.2f, 0.2f, 0.32f}}, Hex("#90A4AE"));
            break;
        case 10:  // Rock_Man: boulders on the shoulders, chest and fists
            f.body.Ball({{-0.3f, 0.55f, 0}, {0.26f, 0.2f, 0.26f}}, Hex("#A1887F"), 5, 3)
                .Ball({{0.3f, 0.55f, 0}, {0.26f, 0.2f, 0.26f}}, Hex("#A1887F"), 5, 3)
                .Ball({{0.06f, 0.26f, 0.15f}, {0.2f, 0.18f, 0.12f}}, Hex("#795548"), 5, 3)
                .Ball({{-0.1f, 0.96f, 0}, {0.18f, 0.14f, 0.18f}}, Hex("#795548"), 5, 3);
            for (ModelBuilder* a : {&f.armL, &f.armR}) a->Ball({{0, -0.47f, 0.02f}, {0.24f, 0.22f, 0.24f}}, Hex("#795548"), 5, 3);
            break;
        case 11:  // Spider_Man: big white lenses, a black spider (the web is the suit's)
            f.body.Ball({{0, 0.4f, 0.18f}, {0.1f, 0.12f, 0.03f}}, kBlack, 6, 4)
                .Ball({{-0.09f, 0.84f, 0.17f}, {0.14f, 0.1f, 0.06f}, {0, 0, 20}}, kWhite, 6, 4)
                .Ball({{0.09f, 0.84f, 0.17f}, {0.14f, 0.1f, 0.06f}, {0, 0, -20}}, kWhite, 6, 4);
            break;
        case 12:  // Super_Man: red cape, belt, black hair with its curl (the emblem is the suit's)
            Cape(f.body, kRed);
            f.body.Box({{0, -0.04f, 0}, {0.54f, 0.07f, 0.34f}}, Hex("#FFEB3B"))
                .Ball({{0, 0.95f, -0.03f}, {0.45f, 0.22f, 0.45f}}, kBlack)
                .Ball({{0.04f, 0.98f, 0.2f}, {0.06f, 0.08f, 0.04f}}, kBlack, 5, 3);
            break;
        default: break;
    }
}

// In TypeHuman order. A form's torso wears its body texture, whose suit colour is the torso colour here.
const std::array<Look, 13> kForms = {{
    {"Human", Hex("#4A90D9"), Hex("#37474F"), kSkin, kSkin, kSkin, Hex("#3E2723")},
    {"Aqua_Man", Hex("#F28C28"), Hex("#2E8B57"), Hex("#E0AC69"), Hex("#E0AC69"), Hex("#E0AC69"), Hex("#2E8B57")},
    {"Bat_Man", Hex("#2E2E3A"), Hex("#2E2E3A"), Hex("#2E2E3A"), Hex("#2E2E3A"), Hex("#212121"), Hex("#212121")},
    {"Back_Panther", Hex("#2B2540"), Hex("#2B2540"), Hex("#2B2540"), Hex("#2B2540"), Hex("#4B3F72"), Hex("#4B3F72")},
    {"Doctor_Strange", Hex("#1F3C88"), Hex("#1A237E"), Hex("#1F3C88"), kSkin, Hex("#FFB74D"), Hex("#3E2723")},
    {"Frozen_Man", Hex("#7FD4F5"), Hex("#B3E5FC"), Hex("#7FD4F5"), Hex("#E1F5FE"), Hex("#E1F5FE"), Hex("#4FC3F7")},
    {"Hulk", Hex("#4CAF50"), Hex("#6A1B9A"), Hex("#4CAF50"), Hex("#4CAF50"), Hex("#388E3C"), Hex("#388E3C"), true},
    {"Iron_Man", Hex("#C62828"), Hex("#C62828"), Hex("#C62828"), Hex("#C62828"), Hex("#FFC83D"), Hex("#FFC83D")},
    {"King_Shark", Hex("#3A6F8F"), Hex("#2F5A75"), Hex("#3A6F8F"), Hex("#3A6F8F"), Hex("#2F5A75"), Hex("#2F5A75")},
    {"Thor", Hex("#546E7A"), Hex("#37474F"), kSkin, kSkin, kSkin, Hex("#6D4C41")},
    {"Rock_Man", Hex("#8D6E63"), Hex("#6D4C41"), Hex("#8D6E63"), Hex("#8D6E63"), Hex("#795548"), Hex("#5D4037")},
    {"Spider_Man", Hex("#E53935"), Hex("#1E63D6"), Hex("#E53935"), Hex("#E53935"), Hex("#E53935"), Hex("#E53935")},
    {"Super_Man", Hex("#1E63D6"), Hex("#1E63D6"), Hex("#1E63D6"), kSkin, kSkin, kRed},
}};

void Put(std::map<std::string, engine::Mesh>& out, const std::string& folder, const Figure& f) {
    out[folder + "/Body"] = f.body.Build();
    out[folder + "/ArmL"] = f.armL.Build();
    out[folder + "/ArmR"] = f.armR.Build();
    out[folder + "/LegL"] = f.legL.Build();
    out[folder + "/LegR"] = f.legR.Build();
}

}  // namespace

void Models::Figures(std::map<std::string, engine::Mesh>& out) {
    for (int k = 0; k < static_cast<int>(kForms.size()); ++k) {
        Figure f = Base(kForms[static_cast<std::size_t>(k)], true);
        Accessories(f, k);
        Put(out, std::string("Forms/") + kForms[static_cast<std::size_t>(k)].name, f);
    }
    // The boss: bulky, boxing gloves, each look with its own head.
    const std::array<Look, 3> looks = {{
        {"Brute", Hex("#8E2424"), Hex("#3E2723"), Hex("#B71C1C"), Hex("#C62828"), kRed, Hex("#212121"), true},
        {"Golem", Hex("#78909C"), Hex("#546E7A"), Hex("#90A4AE"), Hex("#78909C"), kRed, Hex("#455A64"), true},
        {"Robot", Hex("#B0BEC5"), Hex("#607D8B"), Hex("#CFD8DC"), Hex("#ECEFF1"), kRed, Hex("#607D8B"), true},
    }};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        Figure f = Base(looks[i], false);
        for (ModelBuilder* a : {&f.armL, &f.armR}) a->Ball({{0, -0.48f, 0.04f}, {0.34f, 0.32f, 0.36f}}, kRed, 8, 5);
        f.body.Box({{0, -0.06f, 0}, {0.72f, 0.16f, 0.36f}}, Hex("#FFC83D"));
        if (i == 0)
            f.body.Cone({{-0.17f, 1.08f, 0}, {0.08f, 0.24f, 0.08f}, {0, 0, 20}}, Hex("#EFEBE9"), 5)
                .Cone({{0.17f, 1.08f, 0}, {0.08f, 0.24f, 0.08f}, {0, 0, -20}}, Hex("#EFEBE9"), 5);
        else if (i == 1)
            f.body.Ball({{-0.34f, 0.58f, 0}, {0.3f, 0.22f, 0.3f}}, Hex("#607D8B"), 5, 3)
                .Ball({{0.34f, 0.58f, 0}, {0.3f, 0.22f, 0.3f}}, Hex("#607D8B"), 5, 3);
        else
            f.body.Tube({{0, 1.1f, 0}, {0.04f, 0.16f, 0.04f}}, Hex("#9E9E9E"), 4)
                .Ball({{0, 1.2f, 0}, {0.08f, 0.08f, 0.08f}}, Hex("#FF5252"), 5, 3)
                .Box({{0, 0.84f, 0.19f}, {0.3f, 0.08f, 0.04f}}, Hex("#FF5252"));
        Put(out, std::string("Boss/") + looks[i].name, f);
    }
}

}  // namespace modelgen
