/*
 * Keeps one preference store open for the whole process and refills it for each input.
 */
#include "fuzz/support/ScratchPrefs.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/storage/Prefs.h"
#include "fuzz/support/ScratchFolder.h"

void ScratchPrefs::Open() {
    // Being static, the folder is made on the first call and stays until the process exits.
    static const ScratchFolder folder;
    if (engine::Prefs::IsOpen()) return;
    std::string error;
    if (!engine::Prefs::Open(folder.path(), &error)) {
        std::cerr << "the scratch preference store does not open: " << error << "\n";
        std::abort();
    }
}

void ScratchPrefs::Only(std::string_view key, std::string_view text) {
    Open();
    if (!engine::Prefs::DeleteAll() || !engine::Prefs::SetString(key, text)) std::abort();
}
