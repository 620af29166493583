// The scene list, read from a content folder that holds a few scene files: a list that names
// anything outside the folder, or a file that is not there, is refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/SceneList.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fs::create_directories(Folder().path() / "content" / "scenes");
    for (const char* name : {"main.json", "level1.json", "level2.json"})
        std::ofstream(Folder().path() / "content" / "scenes" / name) << R"({ "objects": [] })";
    // Outside the content folder: a list must not reach it.
    std::ofstream(Folder().path() / "outside.json") << R"({ "objects": [] })";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = Folder().path() / "content";
    {
        std::ofstream out(root / engine::SceneList::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    engine::SceneList list;
    engine::ContentError error;
    if (!engine::SceneList::Load(root, list, error)) {
        if (error.ToString().empty() || list.count() != 0) std::abort();
        return 0;
    }
    const fs::path inside = fs::weakly_canonical(root);
    for (int i = 0; i < list.count(); ++i) {
        const fs::path file = fs::weakly_canonical(list.PathOf(i));
        const auto [end, rest] = std::mismatch(inside.begin(), inside.end(), file.begin(), file.end());
        if (end != inside.end() || !fs::is_regular_file(file)) std::abort();
    }
    return 0;
}
