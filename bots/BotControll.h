#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "bots/BotFSM.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/RoutineScheduler.h"
#include "hero/Racer.h"

namespace engine {
class NavAgent;
}

class CharacterControll;
class IconControll;

// A computer racer: the hero's twin. It shares the hero's form, icon, lane, ability and
// knock-out rules (Racer); this class adds what makes it a bot: a navigation agent walks it on
// the ground to the destinations its random draws choose (icons, a weaker racer, a lane), its
// base form is drawn, and it restarts its decisions after every stage and respawn.
class BotControll : public Racer {
public:
    BotControll();
    // A copy (a bot made from its template) gets a machine of its own.
    BotControll(const BotControll& other);
    ~BotControll() override;

    // --- Settings (the bot's template) ---
    // Walks the bot on the ground; its speed is the bot's base speed.
    engine::Handle<engine::NavAgent> NavAgent;

    // --- Run-time state ---
    std::unique_ptr<::BotFSM> BotFSM;
    // The icon group and the icon the bot is heading for, and where the agent walks.
    int Index_of_List = 0;
    engine::Vec3 Destination{0.0f};
    engine::Handle<IconControll> Icon;
    // Not used by any behaviour.
    engine::Vec3 Position_Move_After_GoBridge{0.0f};
    // Mirror of the machine's state, refreshed every frame.
    ::BotState BotState = ::BotState::Idle;
    // The agent's speed at start; speed pick-ups restore it.
    float speed_Save = 0.0f;
    // Icons taken on the current stage, and how many the bot set out to take there.
    int HasIcon_inMap = 0;
    int Number_Loot_InMap = 0;
    // The chase target is the hero (true) or a bot (false).
    bool isFindPlayer = false;
    engine::Handle<BotControll> TargetBot;
    engine::Handle<CharacterControll> TargetPlayer;
    // The running give-up timer of a chase.
    engine::RoutineHandle Cou_Find_Player;
    // Lanes of the current stage the bot's form does not pass, and the one it passes.
    std::vector<engine::Handle<::TrapControll>> WrongTrap;
    engine::Handle<::TrapControll> TrueTrap;
    // Bounds of Number_Loot_InMap, copied from the stage's segment.
    int MinFind_Icon = 0;
    int MaxFind_Icon = 0;

    // --- Start-up, race start, the end of the race ---
    // Base form drawn from the first HumanAmount forms, idle pose, effects off, pet.
    void Init();
    void SetIdle();
    void InitPet();
    // Race start: free to move, the counter shows, running ("Run" stays on all level), FindIcon.
    void Ingame();
    // Walks the agent to p; ignored while the agent is off the navigation mesh.
    void SetDestination(const engine::Vec3& p);
    // This bot left the last stage first: the player has lost.
    void win();
    // Placed as the winner: the finish marker, enlarged, facing the camera.
    void Set_Win();
    // Another racer won: a random losing pose, Idle.
    void RandomLose();

    // --- Decisions on the ground ---
    void SetRadom_Number_Loot();
    void FindIcon();
    void Random_Index();
    void Radom_Position_Icon();
    void Check_Icon();
    void Check_Random_Number_Loot();
    void Check_Find_Player();
    void Find_Player();
    void Check_Target_Find();
    void Exit_Find_Player();
    void GoBridge();
    void XacDinh_Cau();
    bool Check_Destination_GoBridge() const;
    void BaoVe_Destination_GoBridge();
    void Exit_Go_Bridge();

    // The draws of the decisions, each against its tuning value (a: the whole number drawn).
    // Chasing after the icons: the rate must exceed the draw (1 … 100).
    static bool ChasesAfterIcons(float Rate_Find_Player, int a) { return Rate_Find_Player > a; }
    // The hero as chase target: the rate reaches the draw.
    static bool PrefersHero(float Rate_Find_Player, int a) { return Rate_Find_Player >= a; }
    // Breaking off the icon hunt while armed: the draw reaches at most the rate.
    static bool BreaksOffArmed(int Rate_Find_When_Has_Weapon, int a) { return a <= Rate_Find_When_Has_Weapon; }
    // The lane the form passes: the draw reaches at most the threshold.
    static bool TakesTrueLane(int threshold, int a) { return a <= threshold; }
    // Behind the hero a bot's right-lane threshold is drawn from 80 … 89.
    static constexpr int kBehindThresholdMin = 80;
    static constexpr int kBehindThresholdMax = 89;

    // --- Bumps, knock-out, respawn ---
    // Solid contacts with the hero and with another bot.
    void CheckVacham(CharacterControll& characterControll);
    void CheckVachamBot(BotControll& botControll);
    void VaChamManh() override;
    void Die() override;

    // --- Lanes ---
    // On: the agent off as well; off: the agent on again and placed where the bot stands.
    void SetWhen_SpecialTrap(bool isTrue) override;
    // At the top of a high wall: the race decided → nothing more; otherwise the agent is
    // placed where the bot stands.
    void Check_High_Wall();

    // --- How a bot differs from the hero ---
    void ChageState(characterState state) override;
    void ChageState(::BotState state);
    std::string_view RacerName() const override;
    void OnIconTaken() override;
    void OnClimbEnd(::EachTrapControll& piece) override;
    void OnWallEndWithoutClimb(::EachTrapControll& piece) override;
    void StageAdvance() override;
    void LastStageOutcome() override;
    void ScaleSpeed(float factor) override;
    void RestoreSpeed() override;
    void Tripped(bool wind) override;
    void GotUp(bool wind) override;
    void StoodBump() override;
    void SteadyAfterBump() override;

    // The level's hero, or null.
    CharacterControll* Hero() const;

private:
    // Start: the first segment's limits, stage 1, the body, Init, the base speed.
    void Start() override;
    // Per frame: the machine, the state mirror, the counter.
    void Update() override;
    // After every frame: the machine.
    void LateUpdate() override;
    // Per physics step: the machine.
    void FixedUpdate() override;

    // The lanes of the bot's stage, or null.
    const std::vector<engine::Handle<::TrapControll>>* StageLanes() const;
    // Step 2 of the lane choice (behind the hero: the threshold drawn from 80 … 89): the lane's
    // marker becomes the destination (nothing without a lane).
    void ChooseLane(bool behindHero);
    void StartGiveUpTimer();
    void CopyStageLimits();
    void ReachWallTop(::EachTrapControll& piece);
    engine::Routine GiveUp(float a);
    engine::Routine DelayRevive(float a) override;

    // A bot that has not left a small circle for kStallSeconds of an open race is reported
    // once (the "stalled" event), so a stuck bot shows in the race events.
    static constexpr float kStallSeconds = 20.0f;
    static constexpr float kStallRadius = 0.5f;
    void WatchForStall();
    engine::Vec3 stallAnchor_{0.0f};
    float stillFor_ = 0.0f;

    // "bot" and the bot's place among the bots, fixed at start.
    std::array<char, 12> name_{};
    std::size_t nameLength_ = 0;
    // The chase candidates, kept between chases so drawing them allocates nothing.
    std::vector<BotControll*> candidates_;
};
