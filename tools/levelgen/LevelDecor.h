#pragma once
#include <string>

#include "tools/levelgen/Document.h"

namespace levelgen {

// What a level scene shows beside the race itself: the key some levels lay on the track, and
// the props along the track's sides (one of a few variants each, drawn as the level starts).
class LevelDecor {
public:
    LevelDecor() = delete;

    // Normal levels with a key on the track: about one in three (2, 5, 8, …).
    static bool HasKey(int normalLevel);
    // Where the key lies, stage-local: just past the start line, on the racers' way to the
    // icons.
    static V3 KeyPosition();
    // The key on stage `stageId`'s ground.
    static void WriteKey(Document& doc, const std::string& stageId);
    // Props outside the side walls of stage `stageId`, whose ground is `groundLength` long.
    static void WriteProps(Document& doc, const std::string& stageId, double groundLength);
};

}  // namespace levelgen
