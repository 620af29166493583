/*
 * Checks the boss's duel state on hand-built scenes, with no level loaded and no frame stepped.
 * One test dirties the flags, the timer and the animator, then expects Init to clear them and to
 * take the hero and the hit interval from the level. The other calls the hero's trigger handler
 * directly and reads the outcome from the hero's animator and hit flag.
 */
#include <gtest/gtest.h>

#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/LevelManager.h"
#include "hero/CharacterCollision.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"

namespace {

// Level start readies the duel: whatever a previous fight left set is cleared.
TEST(BossControllTest, InitResetsTheDuelFromTheLevel) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    LevelManager& level = scene.CreateObject("Level").AddComponent<LevelManager>();
    // Init reads the level through GameController, so the data and the player handle have to be in
    // place before it is called.
    level.DataGame = std::make_shared<DataGame>();
    level.DataGame->TimeBossHit = 65.0f;
    CharacterControll& hero = scene.CreateObject("Hero").AddComponent<CharacterControll>();
    level.Player = engine::Handle<CharacterControll>(hero);

    engine::GameObject& bossObject = scene.CreateObject("Boss");
    engine::Animator& animator = bossObject.AddComponent<engine::Animator>();
    BossControll& boss = bossObject.AddComponent<BossControll>();
    boss.animator = engine::Handle<engine::Animator>(animator);
    boss.GameController = engine::Handle<LevelManager>(level);
    const char* parameters[] = {"PunchBoxing", "Punch1Boxing", "Punch2Boxing", "Punch3Boxing", "Punch4Boxing", "Win"};
    // Each parameter starts true because an unset one could read false anyway, and the check after
    // Init would then prove nothing.
    for (const char* p : parameters) animator.SetBool(p, true);
    boss.isBoxing = boss.isBoxingState = boss.isHited = boss._hit = true;
    boss.TimeHit = 12.0f;

    boss.Init();

    EXPECT_FALSE(boss.isBoxing);
    EXPECT_FALSE(boss.isBoxingState);
    EXPECT_FALSE(boss.isHited);
    EXPECT_FALSE(boss._hit);
    EXPECT_EQ(boss.TimeHit, 0.0f);
    EXPECT_EQ(boss.TimeEachHit, 65.0f);
    EXPECT_EQ(boss.Player.Get(), &hero);
    for (const char* p : parameters) EXPECT_FALSE(animator.GetBool(p)) << p;
}

// A boss fist lands only on a hero that is not being hit already, and only while the boss
// itself is not.
TEST(BossControllTest, AFistLandsOnlyWhenNeitherFighterIsBeingHit) {
    struct Case {
        bool heroHited;
        bool bossHited;
        bool lands;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    // Every case gets its own engine, so a Hit parameter or isHited flag set by a landed punch
    // can't carry over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero hit " << c.heroHited << ", boss hit " << c.bossHited);
        engine::Engine engine;
        engine::Scene& scene = engine.scenes().CreateScene("level");
        engine::GameObject& heroObject = scene.CreateObject("Hero");
        engine::Animator& animator = heroObject.AddComponent<engine::Animator>();
        CharacterControll& hero = heroObject.AddComponent<CharacterControll>();
        hero.Animator = engine::Handle<engine::Animator>(animator);
        CharacterCollision& body = heroObject.AddComponent<CharacterCollision>();
        body.CharacterControll = engine::Handle<CharacterControll>(hero);
        BossControll& boss = scene.CreateObject("Boss").AddComponent<BossControll>();
        body.Boss = engine::Handle<BossControll>(boss);
        engine::GameObject& fist = scene.CreateObject("Fist");
        // The fist is a bare object with just this tag and no tie to the boss; the body knows the
        // boss through its own Boss handle.
        fist.SetTag("BossLeftHand");
        hero.isHited = c.heroHited;
        boss.isHited = c.bossHited;

        body.OnTriggerEnter(fist);

        EXPECT_EQ(animator.GetBool("Hit"), c.lands);
        // A landed punch marks the hero as hit, and a refused one leaves the flag as it was: the
        // three cases expect true, true and false.
        EXPECT_EQ(hero.isHited, c.heroHited || c.lands);
    }
}

}  // namespace
