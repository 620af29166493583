#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

// The layering rules of the source tree, checked on its #include lines: which folder may
// include which, the order of the engine's own modules, which outside libraries only their adapters may include, and that a
// module's detail/ headers stay inside the module. Paths are relative to the project root
// with '/' separators ("engine/core/Scene.cpp").
class LayerCheck {
public:
    struct Violation {
        std::string file;
        int line = 0;
        std::string include;  // with its quotes or angle brackets
        std::string rule;
    };

    // The rule `file` breaks by including `include` (as written between the quotes or angle
    // brackets); empty when it breaks none. `quoted` tells "…" from <…>. Quoted includes are
    // rooted at the project root; whether they exist is CheckTree's business.
    static std::string CheckInclude(std::string_view file, std::string_view include, bool quoted);

    // Every violation in the C++ sources under `root` (build folders, content and hidden
    // folders skipped), in path then line order. A quoted include that names no file of the
    // tree is one too: a relative include would slip past the rules.
    static std::vector<Violation> CheckTree(const std::filesystem::path& root);

    // The engine's modules (folders under engine/), bottom first: each includes only the
    // ones before it.
    static std::vector<std::string_view> EngineModuleOrder();
};

}  // namespace layercheck
