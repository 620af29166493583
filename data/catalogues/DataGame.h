#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The tuning catalogue, shared by the level runtime, the segments, the lanes, the icons and
// the racers. Read-only content except for the per-level difficulty the game controller
// writes into the one in-memory copy (it lasts until the app ends).
// Templates are names in the content template library; an empty name is no template.
class DataGame {
public:
    // Icon tags; the position of a tag is the TypeHuman value of its form.
    std::vector<std::string> Tag_Hero_Follow_Enum;
    std::string Player_Template;
    std::string Bot_Template;
    std::string Icon_Template;
    std::string Trap_Template;
    std::string Buff_Template;
    std::vector<std::string> Maps;
    // Entry k: the TypeHuman values that can cross obstacle kind k (typeTrap value).
    std::vector<std::vector<int>> IdHero_Pass_IdTrap;
    std::vector<float> Length_Maps;
    // A bot's base form is drawn from the first HumanAmount forms.
    int HumanAmount = 0;
    int Number_Icon_In_Gruond = 0;
    float Space_Instan_X = 0.0f;
    float Space_Instan_Z = 0.0f;
    int number_Icon_In_a_Row = 0;
    // Size added per icon, and the largest racer size.
    float Inscreate_Scale_Each_Icon = 0.0f;
    float Max_Scale = 0.0f;
    // Impulse thrown at a knocked-out racer (world axes).
    engine::Vec3 Force{0.0f};
    // Seconds a knocked-out racer lies before it respawns.
    float Time_Revive_After_Vacham = 0.0f;
    // The hero's base steering speed, and the factors of the two speed pick-ups.
    float Speed = 0.0f;
    float SpeedUp = 0.0f;
    float SpeedDown = 0.0f;
    // Pick-up durations, seconds.
    float Time_SpeedUp = 0.0f;
    float Time_SpeedDown = 0.0f;
    float Time_Sword = 0.0f;
    int MaxFind_Icon = 0;
    int MinFind_Icon = 0;
    // Bot decision rates, percent; set per level.
    float Rate_Find_Player = 0.0f;
    int Rate_Find_When_Has_Weapon = 0;
    int Rate_Find_True_Bridge = 0;
    // Longest bot chase, seconds.
    float Sau_May_Giay_Thi_Tu_Bo = 0.0f;
    int CoinAddInGame = 0;
    // Boss duel; HeartBoss, HeartPlayer and TimeBossHit (frames) are set per level.
    int HeartBoss = 0;
    int HeartPlayer = 0;
    int DamageBoss = 0;
    int DamagePlayer = 0;
    float TimeBossHit = 0.0f;
    float TimeBonus = 0.0f;
    // Finishing blow: z scales with the force bar, x and y do not.
    engine::Vec3 ForceX1Finish{0.0f};
    engine::Vec3 BaseForceFinish{0.0f};
    // Lane speeds, units per second.
    float SpeedClimb = 0.0f;
    float SpeedRun = 0.0f;
    // Aura saturation step per icon.
    float Color_S_Insceate = 0.0f;
    // Seconds before a taken pick-up reappears.
    float Time_delay_Respawn_Bonus = 0.0f;
    float Time_Show_Ads = 0.0f;
};
