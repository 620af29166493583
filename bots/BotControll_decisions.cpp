// A bot's decisions on the ground: which icons to hunt, whom to chase, which lane to take.
#include <algorithm>

#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "hero/IconControll.h"
#include "obstacles/TrapControll.h"

namespace {
constexpr int kDrawMin = 1;
constexpr int kDrawMax = 100;

// The draw is the number behind the choice: a 1 to 100 roll for "player" and "lane", but the icon
// goal itself for "icon".
void Decided(std::string_view racer, std::string_view choice, int draw) {
    GameEvents::Emit("decision", {{"racer", racer}, {"choice", choice}, {"draw", draw}});
}
}  // namespace

void BotControll::SetRadom_Number_Loot() {
    // The upper bound is left out: 3 and 6 give 3, 4 or 5. Equal or reversed bounds give the
    // minimum, which avoids an empty range.
    Number_Loot_InMap = MinFind_Icon >= MaxFind_Icon ? MinFind_Icon : engine::Random::Int(MinFind_Icon, MaxFind_Icon - 1);
    Decided(RacerName(), "icon", Number_Loot_InMap);
}

void BotControll::FindIcon() {
    Random_Index();
    Radom_Position_Icon();
    SetDestination(Destination);
}

// Picks the icon group to hunt. A bot in a form other than Human takes the group of its own form
// if the segment has one; otherwise any group may be drawn. The position found in the id list is
// used as an index into List_inMap_Icon, so the two lists must keep the same order: with ids 2, 0,
// 3 a bot of form 3 hunts group 2.
void BotControll::Random_Index() {
    const MapControll* segment = CurrentSegment();
    if (!segment) return;
    const auto& forms = segment->List_Id_Icon_inMap;
    if (TypeHuman != ::TypeHuman::Human) {
        const auto own = std::find(forms.begin(), forms.end(), static_cast<int>(TypeHuman));
        if (own != forms.end()) {
            Index_of_List = static_cast<int>(own - forms.begin());
            return;
        }
    }
    Index_of_List = engine::Random::Int(0, static_cast<int>(forms.size()) - 1);
}

void BotControll::Radom_Position_Icon() {
    const MapControll* segment = CurrentSegment();
    if (!segment) return;
    const auto& groups = segment->List_inMap_Icon;
    // An index left from another segment may not fit this one, so it is drawn again once; if it
    // still does not fit, or the group is empty, the hunt is given up for a chase or a lane.
    if (Index_of_List < 0 || Index_of_List >= static_cast<int>(groups.size())) Random_Index();
    if (Index_of_List < 0 || Index_of_List >= static_cast<int>(groups.size()) ||
        groups[static_cast<std::size_t>(Index_of_List)].empty()) {
        Check_Find_Player();
        return;
    }
    const auto& group = groups[static_cast<std::size_t>(Index_of_List)];
    Icon = group[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(group.size())))];
    const LevelManager* level = gameController.Get();
    // The goal takes its height from the first spawn point, not from the icon, so an icon floating
    // above the ground still gives a point at walking level.
    const float y = level && !level->position_Spawn.empty() ? level->position_Spawn.front().y : 0.0f;
    if (const IconControll* icon = Icon.Get()) {
        const engine::Vec3 at = icon->transform().position();
        Destination = engine::Vec3(at.x, y, at.z);
    }
}

// Rechecks the hunt under way. An armed bot may first drop it for a chase: a rate of 30 does so on
// draws 1 to 30. Otherwise it keeps its goal while the icon exists and its type is not Human, and
// draws a new one if not.
void BotControll::Check_Icon() {
    if (hasWeapon && DataGame) {
        const int a = engine::Random::Int(kDrawMin, kDrawMax);
        if (BreaksOffArmed(DataGame->Rate_Find_When_Has_Weapon, a)) {
            Decided(RacerName(), "player", a);
            ChageState(::BotState::FindPlayer);
            return;
        }
    }
    const IconControll* icon = Icon.Get();
    if (icon && icon->typeIcon != ::TypeHuman::Human) SetDestination(Destination);
    else FindIcon();
}

void BotControll::Check_Random_Number_Loot() {
    // Both limits must leave room: the goal for this stage and the number the bot can carry. A bot
    // carrying its maximum stops hunting even if its goal is not reached.
    if (HasIcon_inMap < Number_Loot_InMap && HasIcon < Max_Icon_In_Player) FindIcon();
    else Check_Find_Player();
}

void BotControll::Check_Find_Player() {
    const int a = engine::Random::Int(kDrawMin, kDrawMax);
    // The comparison is strict, so a rate of 30 chases on draws 1 to 29. Without the catalogue the
    // bot goes for a lane.
    const bool chase = DataGame && ChasesAfterIcons(DataGame->Rate_Find_Player, a);
    Decided(RacerName(), chase ? "player" : "lane", a);
    ChageState(chase ? ::BotState::FindPlayer : ::BotState::GoBridge);
}

void BotControll::Find_Player() {
    // Candidates are rebuilt for each chase, because bots change stage and step on and off
    // bridges.
    candidates_.clear();
    if (const LevelManager* level = gameController.Get())
        for (const auto& handle : level->Bots)
            if (BotControll* bot = handle.Get(); bot && !bot->OnBridge && bot->lv == lv) candidates_.push_back(bot);
    CharacterControll* hero = Hero();
    const bool heroHere = hero && !hero->OnBridge && hero->lv == lv;
    const int a = engine::Random::Int(kDrawMin, kDrawMax);
    // A second draw against the same rate, here with equality counting: a rate of 30 prefers the
    // hero on draws 1 to 30.
    if (DataGame && PrefersHero(DataGame->Rate_Find_Player, a)) {
        isFindPlayer = true;
        TargetPlayer = hero;
        if (heroHere) {
            StartGiveUpTimer();
            return;
        }
        if (candidates_.empty()) {
            ChageState(::BotState::GoBridge);
            return;
        }
    } else if (candidates_.empty()) {
        TargetPlayer = hero;
        if (heroHere) {
            ChageState(::BotState::GoBridge);
            return;
        }
        isFindPlayer = true;
        StartGiveUpTimer();
        return;
    }
    // Reached with at least one candidate, either because the draw favoured a bot or because the
    // preferred hero is out of reach. The flag may have been set above, so it is cleared to make
    // Check_Target_Find read TargetBot.
    isFindPlayer = false;
    TargetBot = candidates_[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(candidates_.size())))];
    StartGiveUpTimer();
}

void BotControll::StartGiveUpTimer() {
    // The handle is kept so that Exit_Find_Player can stop the timer; left running, it would push
    // the bot to a lane after the chase had ended.
    Cou_Find_Player = engine::StartRoutine(*this, GiveUp(DataGame ? DataGame->Sau_May_Giay_Thi_Tu_Bo : 0.0f));
}

engine::Routine BotControll::GiveUp(float a) {
    co_await engine::Wait(a);
    ChageState(::BotState::GoBridge);
}

// Follows the target by sending its current position on each call. An unarmed bot needs strictly
// more icons than its target: with 5 it goes on after one with 4 and gives up on one with 5. An
// armed bot skips that comparison, but an armed target ends the chase for both.
void BotControll::Check_Target_Find() {
    const Racer* target = isFindPlayer ? static_cast<const Racer*>(TargetPlayer.Get()) : TargetBot.Get();
    // A target gone from the level (ours: the chase cannot go on) ends the chase like any other.
    if (!target || target->OnBridge || target->lv != lv || target->isDie || target->hasWeapon ||
        (!hasWeapon && target->HasIcon >= HasIcon)) {
        ChageState(::BotState::GoBridge);
        return;
    }
    SetDestination(target->transform().position());
}

void BotControll::Exit_Find_Player() {
    isFindPlayer = false;
    if (engine::IsRunning(Cou_Find_Player)) engine::StopRoutine(Cou_Find_Player);
    Cou_Find_Player = {};
}

const std::vector<engine::Handle<::TrapControll>>* BotControll::StageLanes() const {
    const LevelManager* level = gameController.Get();
    // Stages count from 1 and the list from 0, so stage 1 reads entry 0.
    if (!level || lv < 1 || lv > static_cast<int>(level->TrapControlls.size())) return nullptr;
    return &level->TrapControlls[static_cast<std::size_t>(lv - 1)].list;
}

void BotControll::GoBridge() { XacDinh_Cau(); }

void BotControll::XacDinh_Cau() {
    if (const auto* lanes = StageLanes())
        for (const auto& handle : *lanes)
            if (::TrapControll* lane = handle.Get()) {
                // If several lanes pass, the last one is kept. Failing lanes are appended, so
                // Exit_Go_Bridge has to empty the list before the next stage is sorted.
                if (FormPasses(*lane)) TrueTrap = lane;
                else WrongTrap.emplace_back(lane);
            }
    const CharacterControll* hero = Hero();
    ChooseLane(hero && lv < hero->lv);
}

void BotControll::ChooseLane(bool behindHero) {
    const ::TrapControll* target = nullptr;
    int a = 0;
    int threshold = DataGame ? DataGame->Rate_Find_True_Bridge : 0;
    // The draw happens just when there is a real choice. With a threshold of 60, a draw of 60
    // takes the passing lane and 61 falls through to a random failing one.
    if (!WrongTrap.empty() && TrueTrap) {
        a = engine::Random::Int(kDrawMin, kDrawMax);
        if (behindHero) threshold = engine::Random::Int(kBehindThresholdMin, kBehindThresholdMax);
        target = TakesTrueLane(threshold, a) ? TrueTrap.Get() : nullptr;
    }
    if (!target && !WrongTrap.empty())
        target = WrongTrap[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(WrongTrap.size())))].Get();
    // With no failing lane the passing one is taken without a draw, and the event reports a draw
    // of 0.
    if (WrongTrap.empty()) target = TrueTrap.Get();
    if (!target || !target->Position_Bot_GoBridge) return;
    GameEvents::Emit("decision", {{"racer", RacerName()}, {"choice", "lane"}, {"draw", a}, {"threshold", threshold},
                                  {"kind", ToString(target->typeTrap)}, {"passes", target == TrueTrap.Get()}});
    Destination = target->Position_Bot_GoBridge->position();
    SetDestination(Destination);
}

bool BotControll::Check_Destination_GoBridge() const {
    const auto marks = [this](const engine::Handle<::TrapControll>& handle) {
        const ::TrapControll* lane = handle.Get();
        // Exact comparison works because Destination was copied from a marker; a marker that has
        // moved since no longer matches, which leads to a new choice.
        return lane && lane->Position_Bot_GoBridge && lane->Position_Bot_GoBridge->position() == Destination;
    };
    return (TrueTrap && marks(TrueTrap)) || std::any_of(WrongTrap.begin(), WrongTrap.end(), marks);
}

void BotControll::BaoVe_Destination_GoBridge() {
    // A re-choice never uses the behind-the-hero threshold.
    if (!Check_Destination_GoBridge()) ChooseLane(false);
}

void BotControll::Exit_Go_Bridge() {
    TrueTrap = nullptr;
    // Clearing keeps the capacity reserved in Start.
    WrongTrap.clear();
}
