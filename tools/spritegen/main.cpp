// spritegen --out CONTENT: draws every picture of the sprite list (content/catalogues/
// sprites.json) into CONTENT/sprites as PNG, the same bytes on every run, and removes pictures
// it no longer draws.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/render/PngWriter.h"
#include "tools/spritegen/SpriteArt.h"

namespace fs = std::filesystem;

// Exit code 2 means wrong arguments, 1 a manifest that cannot be read or drawn or a picture that
// cannot be written, and 0 a finished run. Old pictures are removed last, so a run that fails
// earlier deletes nothing.
int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: spritegen --out CONTENT_FOLDER\n";
        return 2;
    }
    std::ifstream in(SPRITEGEN_MANIFEST);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<spritegen::Picture> pictures;
    std::string error;
    // A manifest that does not open leaves error empty, and the message falls back to "cannot be
    // read".
    if (!in || !spritegen::DrawAll(text.str(), pictures, error)) {
        std::cerr << "spritegen: " << SPRITEGEN_MANIFEST << ": " << (error.empty() ? "cannot be read" : error) << "\n";
        return 1;
    }
    const fs::path root = fs::path(argv[2]) / "sprites";
    std::error_code ec;
    fs::create_directories(root, ec);
    // These paths are built from the same root the folder walk below starts at, so the two sides
    // compare equal.
    std::set<fs::path> written;
    for (const spritegen::Picture& p : pictures) {
        const fs::path file = root / (p.name + ".png");
        if (!engine::PngWriter::Write(file, p.size, p.size, p.rgba, error)) {
            std::cerr << "spritegen: " << error << "\n";
            return 1;
        }
        written.insert(file);
    }
    // Collected first and removed afterwards, so the folder is not changed while the iterator
    // walks it.
    std::set<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png" && !written.count(it->path())) stale.insert(it->path());
    for (const fs::path& file : stale) fs::remove(file, ec);
    std::cout << "spritegen: " << written.size() << " pictures in " << root.string() << "\n";
    return 0;
}
