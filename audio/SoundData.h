#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// The sound manager's clips, set on an object of the main scene. An empty clip is silence.
class SoundData : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip AudioClickBtn;
    Clip AudioFootStep;
    Clip AudioRevive;
    Clip AudioReward;
    Clip AudioSpinWheel;
    Clip AudioWin;
    Clip AudioLose;
    Clip AudioLobby;
    // Ours: the boss duel's music, from the duel's start to its end.
    Clip AudioDuel;
    // In-level music.
    std::vector<Clip> AudioBgs;
    Clip AudioOverTime;
    // Body impacts; one is drawn for each.
    std::vector<Clip> AudioImpact;
    // Attack sounds by role.
    std::vector<Clip> AudioAttacks;
    Clip AudioMineExplode;
    Clip AudioFireExtinguished;
    Clip ObjectExploded;
    // Pick-up sounds, by TypeSoundIngame minus 1.
    std::vector<Clip> ListAudioCollects;
    // By BreakableObjectSound.
    std::vector<Clip> BreakableObjectSounds;
};
