/*
 * Keeps meshes by name as shared, read-only objects. A folder load parses every file into a
 * separate map and swaps it in at the end, while Add puts in a single mesh built in code. Find
 * hands out shared ownership, so a mesh outlives its replacement here while someone holds it.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/render/MeshFile.h"

namespace engine {

bool ModelLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return true;
    // Sorted, so the first bad file reported is the same on every machine.
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".glb") files.push_back(it->path());
    if (ec) {
        error = "models: cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> loaded;
    for (const auto& file : files) {
        // With folder "models", "models/Forms/Box.glb" becomes "Forms/Box"; generic_string keeps
        // forward slashes on every platform.
        std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        std::optional<Mesh> mesh = MeshFile::Load(file, error, name);
        if (!mesh) {
            models_.clear();
            return false;
        }
        loaded[name] = std::make_shared<const Mesh>(std::move(*mesh));
    }
    models_ = std::move(loaded);
    return true;
}

void ModelLibrary::Add(std::string name, Mesh mesh) {
    // Copied here because `name` is moved into the key below. An existing entry of that name is
    // replaced.
    mesh.name = name;
    mesh.RecalculateBounds();
    models_[std::move(name)] = std::make_shared<const Mesh>(std::move(mesh));
}

// The map's transparent std::less<> lets a string_view be looked up without building a string.
std::shared_ptr<const Mesh> ModelLibrary::Find(std::string_view name) const {
    const auto it = models_.find(name);
    return it != models_.end() ? it->second : nullptr;
}

}  // namespace engine
