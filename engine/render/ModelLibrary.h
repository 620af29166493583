#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The models of a content folder, loaded once and shared by every renderer that names them.
// A model's name is its path below the folder without ".glb" ("Forms/Thor/Body").
class ModelLibrary {
public:
    // Every .glb file below `folder` (none when the folder does not exist). False with `error`
    // at the first file that does not load; the library is then left empty.
    bool LoadFolder(const std::filesystem::path& folder, std::string& error);
    void Add(std::string name, Mesh mesh);

    // Null when there is no such model.
    std::shared_ptr<const Mesh> Find(std::string_view name) const;
    int count() const { return static_cast<int>(models_.size()); }

private:
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> models_;
};

}  // namespace engine
