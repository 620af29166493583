#pragma once
#include <map>
#include <string>

#include "tools/soundgen/Clip.h"

namespace soundgen {

// Every clip the game plays, by name (its path below content/sounds without the extension):
// the music and stings ("Music/..."), the interface sounds ("Ui/..."), the heroes' actions and
// loops ("Actions/...") and the body impacts ("Impact/..."). Sounds heard again and again come
// in variants: "Actions/Coin", "Actions/Coin2", "Actions/Coin3".
class Sounds {
public:
    Sounds() = delete;
    static std::map<std::string, Clip> All();
};

}  // namespace soundgen
