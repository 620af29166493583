#pragma once
#include <filesystem>
#include <string_view>

// The preference store, opened once per fuzzing process in a scratch folder of its own, for
// the readers whose input is a text the game stored there (a schedule, a list of receipts).
class ScratchPrefs {
public:
    // Opens the store on first use; a store that does not open stops the process (the harness
    // would test nothing).
    static void Open();
    // Empties the store and puts `text` under `key`, as a game that wrote it would find it.
    static void Only(std::string_view key, std::string_view text);
};
