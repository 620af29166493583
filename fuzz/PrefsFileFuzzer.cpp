// The preference database file found in the data folder. Whatever it holds: it opens, and then
// a value whose set returned comes back after a reopen; or it is another program's file and is
// left exactly as it was; or it is corrupt and is moved aside whole, and a fresh one is used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/storage/PrefsDatabase.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The moved-aside copy of the input, if there is one.
fs::path AsideFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            return entry.path();
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    folder.Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder.path() / engine::PrefsDatabase::FileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }

    engine::PrefsDatabase prefs;
    std::string error;
    if (!prefs.Open(folder.path(), &error)) {
        // Refused: another program's file, untouched.
        if (error.empty() || ReadAll(file) != bytes) std::abort();
        return 0;
    }
    const fs::path aside = AsideFile(folder.path());
    if (!aside.empty() && ReadAll(aside) != bytes) std::abort();

    (void)prefs.GetInt("level", 0);
    (void)prefs.GetFloat("volume", 1.0f);
    (void)prefs.GetString("DataLevel", "");
    if (!prefs.SetInt("fuzz.int", -7) || !prefs.SetFloat("fuzz.float", 0.25f) || !prefs.SetString("fuzz.text", "x"))
        std::abort();
    prefs.Close();
    if (!prefs.Open(folder.path(), &error)) std::abort();
    if (prefs.GetInt("fuzz.int", 0) != -7 || prefs.GetFloat("fuzz.float", 0.0f) != 0.25f ||
        prefs.GetString("fuzz.text", "") != "x")
        std::abort();
    return 0;
}
