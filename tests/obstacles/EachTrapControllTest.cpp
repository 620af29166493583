/*
 * Drives single trap pieces in a small scene through their start, their defeats and their
 * animation helpers. The fixture builds a piece with its parts, a stepped frame starts it, and the
 * tests then read shown objects, playing effects and flags. Engine and scene last for one test, so
 * pieces from earlier table rows stay in the scene while later rows run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWallControll.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A piece with every optional part, as a lane of any kind may give it.
class EachTrapControllTest : public ::testing::Test {
protected:
    // The piece hangs under a lane because BotSetActiveFalse acts on the parent. The parts are
    // separate root objects, so hiding the piece leaves their own active flags alone. The text
    // member follows the latest piece only.
    EachTrapControll& MakePiece(typeTrap kind, int cost) {
        engine::GameObject& lane = scene.CreateObject("Lane");
        engine::GameObject& object = scene.CreateObject("Piece", &lane.transform());
        // Starts as a trigger so that the change made by SetTrigger can be seen.
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        EachTrapControll& p = object.AddComponent<EachTrapControll>();
        p.typeTrap = kind;
        p.Icon_Pass_Trap = cost;
        p.Water = &Part("Water");
        // Ice starts hidden, so finding it shown later proves that False_Ice revealed it.
        p.Ice = &Part("Ice", false);
        p.HighWall = &Part("HighWall");
        p.Fan = &Part("Fan");
        p.WindAnimation = &p.Fan->AddComponent<engine::Animator>();
        p.FxWater = &Fx("FxWater");
        p.FxWind = &Fx("FxWind");
        p.FxHighWall = &Fx("FxHighWall");
        p.Ui_Tru = &Part("Ui_Tru");
        engine::GameObject& label = scene.CreateObject("Text_Tru", &p.Ui_Tru->transform());
        text = &label.AddComponent<engine::TextMesh>();
        p.Text_Tru = &label;
        p.PieceWallControll = &Part("Wall").AddComponent<PieceWallControll>();
        piece = &p;
        return p;
    }
    engine::GameObject& Part(const std::string& name, bool active = true) {
        engine::GameObject& o = scene.CreateObject(name);
        o.SetActive(active);
        return o;
    }
    engine::ParticleSystem& Fx(const std::string& name) {
        engine::ParticleSystem& fx = Part(name).AddComponent<engine::ParticleSystem>();
        // Without this an effect could start by itself, and Playing would not tell whether the
        // piece had started it.
        fx.playOnAwake = false;
        return fx;
    }
    // Steps whole frames until the time is reached, so 0.5 s takes about 30 steps and never falls
    // short by a frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o->activeSelf(); }
    // An effect counts only when its own object is active as well as playing. A hidden parent is
    // not noticed, since activeSelf looks at the object alone.
    static bool Playing(const engine::Handle<engine::ParticleSystem>& fx) {
        return fx->gameObject().activeSelf() && fx->isPlaying();
    }

    engine::Engine engine;
    // Must stay below engine, because members are initialised in order and the scene comes from
    // it. The member shares the namespace's name, but a name before :: ignores variables, so
    // engine:: still works.
    engine::Scene& scene = engine.scenes().CreateScene("level");
    EachTrapControll* piece = nullptr;
    engine::TextMesh* text = nullptr;
};

TEST_F(EachTrapControllTest, StartShowsTheKindsEffectsAndTheCost) {
    // The label is a minus sign and the cost, even at zero: cost 12 reads "-12" and cost 0 reads
    // "-0".
    const struct {
        typeTrap kind;
        int cost;
        bool water, wind;
        const char* label;
    } cases[] = {{typeTrap::Water, 3, true, false, "-3"},
                 {typeTrap::Abyss, 1, false, true, "-1"},
                 {typeTrap::Wall, 12, false, false, "-12"},
                 {typeTrap::HighWall, 0, false, false, "-0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EachTrapControll& p = MakePiece(c.kind, c.cost);
        // Set playing first, so the check below shows that the start hides this effect even when
        // it is running, for the HighWall kind too.
        p.FxHighWall->Play();
        engine.Step(kFrame);  // the piece starts
        EXPECT_EQ(p.Collider.Get(), p.GetComponent<engine::Collider>());
        EXPECT_EQ(Playing(p.FxWater), c.water);
        EXPECT_EQ(Shown(engine::Handle<engine::GameObject>(&p.FxWater->gameObject())), c.water);
        EXPECT_EQ(Playing(p.FxWind), c.wind);
        EXPECT_EQ(Shown(engine::Handle<engine::GameObject>(&p.FxWind->gameObject())), c.wind);
        EXPECT_FALSE(p.FxHighWall->gameObject().activeSelf());
        EXPECT_EQ(text->text(), c.label);
        EXPECT_TRUE(p.isTrap);
    }
}

// Each defeat makes its own change; all end passable, free and unlabelled; twice is the same.
TEST_F(EachTrapControllTest, DefeatOperations) {
    using Op = void (EachTrapControll::*)();
    // The PassTrap row is also the state a started piece has, so each other row differs from it
    // just where its operation acts. False_Wind, for example, flips fanTurning and windFx and
    // leaves the other four columns alone.
    const struct {
        const char* name;
        Op op;
        bool waterShown, iceShown, isIce, fanTurning, windFx, broken;
    } cases[] = {
        {"PassTrap", &EachTrapControll::PassTrap, true, false, false, true, true, false},
        {"False_Water", &EachTrapControll::False_Water, false, false, false, true, true, false},
        {"False_Wind", &EachTrapControll::False_Wind, true, false, false, false, false, false},
        {"False_Wall", &EachTrapControll::False_Wall, true, false, false, true, true, true},
        {"False_Ice", &EachTrapControll::False_Ice, false, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Abyss kind starts with its wind effect shown, which is why windFx stays true in
        // every row but False_Wind. The cost of 4 makes the drop to 0 visible.
        EachTrapControll& p = MakePiece(typeTrap::Abyss, 4);
        engine.Step(kFrame);
        for (int time = 0; time < 2; ++time) {
            (p.*c.op)();
            engine.Step(kFrame);
            EXPECT_FALSE(p.isTrap);
            EXPECT_EQ(p.Icon_Pass_Trap, 0);
            EXPECT_FALSE(Shown(p.Ui_Tru));
            EXPECT_EQ(Shown(p.Water), c.waterShown);
            EXPECT_EQ(Shown(p.Ice), c.iceShown);
            EXPECT_EQ(p.isIce, c.isIce);
            EXPECT_EQ(p.WindAnimation->enabled(), c.fanTurning);
            EXPECT_EQ(p.FxWind->gameObject().activeSelf(), c.windFx);
            EXPECT_EQ(p.PieceWallControll->isBrooked, c.broken);
            // None of these five operations touches the high wall; its shrinking is tested
            // separately.
            EXPECT_TRUE(Shown(p.HighWall));
        }
    }
}

TEST_F(EachTrapControllTest, HighWallShrinksForOneSecondThenHides) {
    EachTrapControll& p = MakePiece(typeTrap::HighWall, 2);
    // Three different sizes tell the axes apart: y goes from 6 to 0 while x stays 4 and z stays 8.
    p.HighWall->transform().SetLocalScale({4.0f, 6.0f, 8.0f});
    engine.Step(kFrame);
    p.False_High_Wall();
    EXPECT_FALSE(p.isTrap);
    EXPECT_TRUE(Playing(p.FxHighWall));
    Run(0.5f);
    const engine::Vec3 half = p.HighWall->transform().localScale();
    EXPECT_GT(half.y, 0.0f);
    EXPECT_LT(half.y, 6.0f);
    EXPECT_EQ(half.x, 4.0f);
    EXPECT_EQ(half.z, 8.0f);
    EXPECT_TRUE(Shown(p.HighWall));
    // With the first half second this makes about 1.05 s, a few frames past the full second, so
    // rounding in the summed frame times cannot leave the shrink unfinished.
    Run(0.55f);
    EXPECT_EQ(p.HighWall->transform().localScale().y, 0.0f);
    EXPECT_FALSE(Shown(p.HighWall));
}

// Pieces of some kinds lack most parts: nothing needs them.
TEST_F(EachTrapControllTest, BarePieceToleratesEveryOperation) {
    // No lane, collider, effects or label here, so every handle the operations might use is empty.
    EachTrapControll& p = scene.CreateObject("Bare").AddComponent<EachTrapControll>();
    p.Icon_Pass_Trap = 5;
    engine.Step(kFrame);
    // The operations run one after another on the same piece, so later ones also meet a piece
    // already defeated. All must share one signature for the braced list to deduce a type.
    for (auto op : {&EachTrapControll::Init_Ui_Tru, &EachTrapControll::PassTrap, &EachTrapControll::False_Water,
                    &EachTrapControll::False_Wind, &EachTrapControll::False_High_Wall, &EachTrapControll::False_Wall,
                    &EachTrapControll::False_Ice, &EachTrapControll::False_Ui_Tru, &EachTrapControll::SetTrigger,
                    &EachTrapControll::Fx_High_Wall})
        (p.*op)();
    engine.Step(kFrame);
    EXPECT_FALSE(p.isTrap);
    // The flag is set even though there is no Ice object to show.
    EXPECT_TRUE(p.isIce);
}

TEST_F(EachTrapControllTest, AnimationHelpers) {
    EachTrapControll& p = MakePiece(typeTrap::Wall, 1);
    engine.Step(kFrame);
    p.SetTrigger();
    // Despite its name, SetTrigger turns the trigger off and leaves a solid collider.
    EXPECT_FALSE(p.Collider->isTrigger());
    p.Fx_High_Wall();
    EXPECT_TRUE(Playing(p.FxHighWall));
    p.SetActiveFalse();
    EXPECT_FALSE(p.gameObject().activeSelf());
    // The lane must still be shown here, which separates SetActiveFalse, hiding the piece alone,
    // from BotSetActiveFalse, hiding its parent. The second call works on a piece that is already
    // inactive.
    EXPECT_TRUE(p.transform().parent()->gameObject().activeSelf());
    p.BotSetActiveFalse();
    EXPECT_FALSE(p.transform().parent()->gameObject().activeSelf());
}

}  // namespace
