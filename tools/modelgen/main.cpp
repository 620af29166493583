// modelgen --out CONTENT: writes every model of the game below CONTENT/models, the same bytes
// on every machine, and removes model files it no longer writes.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "engine/render/MeshFile.h"
#include "tools/modelgen/Models.h"

namespace fs = std::filesystem;

// Exit code 2 means a wrong command line, 1 a failed run. Removal comes last, so an exception
// while models are being generated leaves the stale files where they are.
int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: modelgen --out CONTENT_FOLDER\n";
        return 2;
    }
    const fs::path root = fs::path(argv[2]) / "models";
    try {
        std::set<fs::path> written;
        for (const auto& [name, mesh] : modelgen::Models::All()) {
            std::string why;
            // Checked before the file is opened, because opening truncates it: a bad mesh ends the
            // run with the old file's bytes intact.
            if (!mesh.Validate(why)) throw std::runtime_error(why);
            const fs::path file = root / (name + ".glb");
            fs::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << engine::MeshFile::Write(mesh);
            // A failed open also puts the stream in a failed state, so this test covers that case
            // too.
            if (!out) throw std::runtime_error("cannot write " + file.string());
            written.insert(file);
        }
        std::error_code ec;
        // Collected first and removed afterwards, so the folder does not change under the
        // iterator. Both sides of the lookup are built from `root`, so they compare as equal
        // paths.
        std::set<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && (it->path().extension() == ".glb" || it->path().extension() == ".mesh") &&
                !written.count(it->path())) stale.insert(it->path());
        for (const fs::path& file : stale) fs::remove(file);
        std::cout << "modelgen: " << written.size() << " models in " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "modelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
