/*
 * Turns the planned levels and templates into a map from relative path to file text, then brings a
 * folder on disk in line with that map. Each level goes from plan to scene JSON to navigation bake
 * to text. The map also drives the cleanup: a file on disk that matches the generated patterns but
 * has no key in the map is deleted after the new files are written.
 */
#include "tools/levelgen/ContentWriter.h"

#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/JsonText.h"
#include "tools/levelgen/LevelPlanner.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/NavBaker.h"
#include "tools/levelgen/TemplateWriter.h"

namespace levelgen {

namespace {

// The scene list: the main scene first; its content is the game controller's, not ours.
std::string SceneList(const std::vector<LevelPlan>& levels) {
    std::string text = "[\n  \"scenes/main.json\"";
    // Entries follow the order of LevelPlanner::All(), so with the main scene at 0 a level's
    // position equals its buildIndex: Normal(1) has index 4 + 1 - 1 = 4 and comes after two bonus
    // levels and the tutorial.
    for (const LevelPlan& level : levels) text += ",\n  " + nlohmann::json(level.file).dump();
    return text + "\n]\n";
}

// Files this tool owns: everything below templates/, and the normal level scenes.
bool Generated(const std::string& relative) {
    // This decides what may be deleted, so the main, bonus and tutorial scenes never match and
    // stay on disk.
    if (relative.rfind("templates/", 0) == 0) return relative.size() > 5 && relative.substr(relative.size() - 5) == ".json";
    return relative.rfind("scenes/level", 0) == 0 && relative.substr(relative.size() - 5) == ".json";
}

}  // namespace

std::map<std::string, std::string> ContentWriter::Generate() {
    std::map<std::string, std::string> files;
    const std::vector<LevelPlan> levels = LevelPlanner::All();
    files["scenes.json"] = SceneList(levels);
    for (const LevelPlan& level : levels) {
        nlohmann::json scene = LevelWriter::Write(level);
        // A failed bake leaves the scene as it was, so the level is still written, just without
        // baked data.
        std::string error;
        // A level that cannot be baked here is left to bake at start (the game says why then).
        if (!NavBaker::Bake(scene, error)) std::cerr << "levelgen: " << level.file << ": " << error << "\n";
        files[level.file] = JsonText::Document(scene);
    }
    for (const auto& [name, document] : TemplateWriter::All()) files["templates/" + name + ".json"] = JsonText::Document(document);
    return files;
}

bool ContentWriter::Write(const std::filesystem::path& root, std::string& error) {
    namespace fs = std::filesystem;
    // All text is built before the disk is touched, so an exception during generation leaves the
    // folder unchanged.
    const std::map<std::string, std::string> files = Generate();
    std::error_code ec;
    for (const auto& [relative, text] : files) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
        // Binary mode keeps "\n" from being translated on Windows, so the bytes match on every
        // platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    // Leftovers of an earlier run (a template renamed, fewer levels).
    std::vector<fs::path> stale;
    for (const char* folder : {"templates", "scenes"}) {
        if (!fs::is_directory(root / folder, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // The generic form uses forward slashes, as the map's keys do; native separators would
            // make current files look stale.
            const std::string relative = fs::relative(it->path(), root, ec).generic_string();
            if (Generated(relative) && files.count(relative) == 0) stale.push_back(it->path());
        }
    }
    // Removal waits until the walk is over, because deleting entries under a running directory
    // iterator has unspecified effects on it.
    for (const fs::path& path : stale)
        if (!fs::remove(path, ec)) {
            error = "cannot remove " + path.string() + ": " + ec.message();
            return false;
        }
    return true;
}

}  // namespace levelgen
