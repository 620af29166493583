// soundgen --out CONTENT: writes every sound of the game below CONTENT/sounds as WAV, the same
// bytes on every run, and removes sound files it no longer writes.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "tools/soundgen/Sounds.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Wrong usage returns 2, which a calling script can tell from the 1 of a failed run.
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: soundgen --out CONTENT_FOLDER\n";
        return 2;
    }
    const fs::path root = fs::path(argv[2]) / "sounds";
    try {
        std::set<fs::path> written;
        for (const auto& [name, buffer] : soundgen::Sounds::All()) {
            const fs::path file = root / (name + ".wav");
            fs::create_directories(file.parent_path());
            // Binary mode keeps each sample byte as it is; in text mode some platforms would turn
            // a byte of value 10 into two.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << soundgen::Synth::Wav(buffer);
            if (!out) throw std::runtime_error("cannot write " + file.string());
            written.insert(file);
        }
        // The walk reports trouble through `ec` instead of throwing: an error ends the search for
        // stale files, and those found so far are still removed.
        std::error_code ec;
        std::set<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".wav" && !written.count(it->path())) stale.insert(it->path());
        // This form of `remove` throws on failure, so a file that cannot be deleted ends the run
        // with 1.
        for (const fs::path& file : stale) fs::remove(file);
        std::cout << "soundgen: " << written.size() << " sounds in " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
