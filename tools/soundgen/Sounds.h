#pragma once
#include <map>
#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Every clip the game plays, by name (its path below content/sounds without ".wav"): the
// music ("Music/..."), the interface and result sounds ("Ui/..."), the heroes' actions and
// loops ("Actions/...") and the body impacts ("Impact/...").
class Sounds {
public:
    Sounds() = delete;
    static std::map<std::string, Synth::Buffer> All();
};

}  // namespace soundgen
