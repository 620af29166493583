// layercheck [ROOT]: checks the #include lines of the source tree under ROOT (default: the
// working folder) against the layering rules; prints each offending line and exits 1.
#include <iostream>

#include "tools/layercheck/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << "usage: layercheck [ROOT]\n";
        return 2;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : ".";
    if (!std::filesystem::is_directory(root / "engine")) {
        std::cerr << "layercheck: " << root << " is not the project root (no engine/ folder)\n";
        return 2;
    }
    const auto violations = layercheck::LayerCheck::CheckTree(root);
    for (const auto& v : violations)
        std::cerr << v.file << ":" << v.line << ": #include " << v.include << ": " << v.rule << "\n";
    if (!violations.empty()) {
        std::cerr << "layercheck: " << violations.size() << " include(s) break the layering\n";
        return 1;
    }
    return 0;
}
