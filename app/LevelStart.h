#pragma once
#include <string>

class DataGame;
class GameManager;

// --level N: the run starts at normal level N as a player who has just got there would: a
// fresh level record at level N (display level N), stored like the game stores its record
// after a win, and the tuning that playing levels 1 … N − 1 left behind. The game itself then
// applies level N's difficulty when the level is ready, as it does for every level.
class LevelStart {
public:
    // Before the game controller starts (it loads the level the record names). False with
    // `error` when the scene list has no normal level N; nothing is changed then.
    static bool Apply(GameManager& game, DataGame& tuning, int level, std::string& error);
};
