#pragma once
#include <map>
#include <string>

#include "tools/soundgen/Clip.h"

namespace soundgen {

// The game's music: stereo arrangements at Synth::kMusicRate made of sections (an intro, two or
// more themes and their variations, a turnaround), each track a seamless loop of a minute or
// more, and the short win and lose stings. Keyed by clip name ("Music/Lobby").
class Music {
public:
    Music() = delete;
    static std::map<std::string, Clip> All();
};

}  // namespace soundgen
