#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <fstream>
#include <system_error>

namespace layercheck {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Whether `path` lies in folder `dir` (given without the trailing '/').
bool InFolder(std::string_view path, std::string_view dir) {
    return StartsWith(path, dir) && path.size() > dir.size() && path[dir.size()] == '/';
}

// The game code below the spine and the spine itself: the spine's folders form one library
// (they call each other), the ones below it never include the spine. audio/ is part of that
// library but sits below the rest of it: the race plays sounds, the sounds know nothing of the race.
constexpr std::string_view kSpine[] = {"game", "hero", "bots", "obstacles", "ui", "audio"};

// Who may include whom, by folder. The first entry whose folder holds the including file
// applies; a folder not listed (tests, bench, fuzz) may include any folder.
struct Area {
    std::string_view folder;
    std::string_view name;  // as the rule text says it
    std::vector<std::string_view> mayInclude;
};

std::vector<std::string_view> Spine(std::vector<std::string_view> below) {
    below.insert(below.end(), std::begin(kSpine), std::end(kSpine));
    return below;
}

const std::vector<Area>& Areas() {
    static const std::vector<Area> areas = [] {
        std::vector<Area> a = {
            {"engine", "engine/", {"engine"}},
            {"platform", "platform/", {"engine", "platform"}},
            {"framework", "framework/", {"engine", "framework"}},
            {"data/catalogues", "data/catalogues/", {"engine", "framework", "data/catalogues"}},
            {"data", "data/", {"engine", "framework", "data"}},
            {"services", "services/", {"engine", "platform", "framework", "data", "services"}},
            {"app", "app/", Spine({"engine", "platform", "framework", "data", "services", "app"})},
            {"tools", "tools/", Spine({"engine", "platform", "framework", "data", "services", "tools"})},
        };
        a.push_back({"audio", "audio/", {"engine", "platform", "framework", "data", "services", "audio"}});
        for (std::string_view folder : kSpine)
            if (folder != "audio")
                a.push_back({folder, "the game library", Spine({"engine", "platform", "framework", "data", "services"})});
        return a;
    }();
    return areas;
}

// The area of the including file (longest folder match), or null.
const Area* AreaOf(std::string_view path) {
    const Area* best = nullptr;
    for (const Area& area : Areas())
        if (InFolder(path, area.folder) && (!best || area.folder.size() > best->folder.size())) best = &area;
    return best;
}

// The engine's modules from the bottom up: a module includes only itself and the modules
// before it. An adapter sub-folder (render/gl, ui/imgui, input/sdl) belongs to its module.
// window and media need nothing of the engine beyond core, so they sit low: the ImGui loading
// overlay (ui/) listens to the window. anim needs no drawing, so it sits below render, whose GL
// renderer draws anim's skins and particles.
constexpr std::string_view kEngineModules[] = {"core",   "routine", "tween", "input",   "storage",
                                               "net",    "media",   "window", "content", "physics",
                                               "nav",    "anim",    "audio", "render",  "ui"};

// The position of `path`'s engine module in kEngineModules; -1 when it is not in one.
int EngineModuleRank(std::string_view path) {
    for (std::size_t i = 0; i < std::size(kEngineModules); ++i)
        if (InFolder(path, "engine/" + std::string(kEngineModules[i]))) return static_cast<int>(i);
    return -1;
}

// The rule an include from one engine file to another breaks; empty when it keeps the order.
std::string CheckEngineOrder(std::string_view file, std::string_view include) {
    if (!InFolder(file, "engine") || !InFolder(include, "engine")) return {};
    const int from = EngineModuleRank(file);
    const int to = EngineModuleRank(include);
    const std::string_view fileModule = file.substr(7, file.find('/', 7) - 7);
    if (from < 0) return "engine/" + std::string(fileModule) + "/ has no place in the engine's module order";
    if (to < 0) return "an include names an engine folder outside the module order";
    if (to <= from) return {};
    std::string below;
    for (int i = 0; i <= from; ++i) below += (below.empty() ? "" : ", ") + std::string(kEngineModules[i]);
    return "engine/" + std::string(kEngineModules[from]) + "/ includes only the modules below it (" + below + ")";
}

// An outside library and the folders (its adapters) that alone may include its headers;
// each adapter's tests, benchmarks and fuzz harnesses (tests/<adapter>/, bench/<adapter>/,
// fuzz/<adapter>/) may too, and so may the other folders named in `alsoTests`. First match
// wins, so GL's SDL header is checked as GL.
struct Library {
    std::string_view name;
    std::vector<std::string_view> headerPrefixes;
    std::vector<std::string_view> adapters;
    std::vector<std::string_view> alsoTests = {};
};

const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries = {
        {"OpenGL", {"GL/", "GLES2/", "GLES3/", "EGL/", "KHR/", "glad/", "SDL2/SDL_opengl"}, {"engine/render/gl"}},
        // The window makes the ImGui context and runs its SDL and OpenGL backends; the painter
        // draws with it. Backend headers are ImGui's own, not GL's.
        {"ImGui", {"imgui.h", "imgui_internal.h", "imconfig.h", "imstb_", "imgui/", "backends/imgui_impl_"},
         {"engine/ui/imgui", "engine/window"}},
        {"Bullet", {"btBulletDynamicsCommon.h", "btBulletCollisionCommon.h", "BulletCollision/", "BulletDynamics/",
                    "BulletSoftBody/", "LinearMath/", "bullet/"},
         {"engine/physics"}},
        {"Recast/Detour", {"Recast", "Detour", "DebugDraw.h", "recastnavigation/", "recast/"}, {"engine/nav"}},
        {"SQLite", {"sqlite3.h", "sqlite3ext.h"}, {"engine/storage"}},
        // platform/ opens web addresses through SDL. The app's desktop tests push SDL's own
        // events through the whole program.
        {"SDL", {"SDL2/", "SDL.h", "SDL_"}, {"engine/audio", "engine/window", "engine/input/sdl", "platform"},
         {"tests/app"}},
        {"curl", {"curl/"}, {"engine/net"}},
        // The game is a client only: servers are for the tests and the developer server.
        {"cpp-httplib", {"httplib.h"}, {"tools/devserver"}, {"tests"}},
        {"OpenSSL", {"openssl/"}, {"platform"}},
        // Pictures are read and written in the media and render adapters and by the developer
        // server (its sample pictures); the window tests read back their screenshots.
        {"stb_image", {"stb_image.h", "stb_image_write.h", "stb/stb_image"},
         {"engine/media", "engine/render", "tools/devserver"}, {"tests/app"}},
        {"tinygltf", {"tiny_gltf.h"}, {"engine/render"}},
        {"meshoptimizer", {"meshoptimizer.h"}, {"engine/render"}},
        {"FFmpeg", {"libavformat/", "libavcodec/", "libavutil/", "libswscale/"}, {"engine/media"}},
        {"libnotify", {"libnotify/", "glib.h", "glib/", "glib-object.h", "gio/"}, {"platform"}},
    };
    return libraries;
}

// An adapter's tests, benchmarks and fuzz harnesses mirror its folder under these.
constexpr std::string_view kTestTrees[] = {"tests/", "bench/", "fuzz/"};

bool InAdapter(std::string_view file, std::string_view adapter) {
    if (InFolder(file, adapter)) return true;
    return std::any_of(std::begin(kTestTrees), std::end(kTestTrees), [&](std::string_view tree) {
        return InFolder(file, std::string(tree) + std::string(adapter));
    });
}

std::string Join(const std::vector<std::string_view>& parts) {
    std::string out;
    for (std::string_view p : parts) out += (out.empty() ? "" : ", ") + std::string(p) + "/";
    return out;
}

constexpr std::array<std::string_view, 6> kSourceExtensions = {".h", ".hpp", ".inl", ".cpp", ".cc", ".ipp"};

bool SkippedFolder(const std::filesystem::path& relative) {
    const std::string name = relative.filename().string();
    return name.empty() || name[0] == '.' || StartsWith(name, "build") || relative == "content";
}

}  // namespace

std::string LayerCheck::CheckInclude(std::string_view file, std::string_view include, bool quoted) {
    if (const auto at = include.find("/detail/"); at != std::string_view::npos) {
        const std::string_view module = include.substr(0, at);
        // Fuzz harnesses and benchmarks drive a module's internals too; their folders are flat.
        const bool harness = InFolder(file, "fuzz") || InFolder(file, "bench");
        if (!harness && !InFolder(file, module) && !InFolder(file, std::string("tests/") + std::string(module)))
            return "a detail/ header is private to " + std::string(module) + "/ (its tests, fuzz/ and bench/)";
    }
    if (quoted) {
        const Area* from = AreaOf(file);
        if (!from) return {};
        const bool allowed = std::any_of(from->mayInclude.begin(), from->mayInclude.end(),
                                         [&](std::string_view folder) { return InFolder(include, folder); });
        if (allowed) return CheckEngineOrder(file, include);
        return std::string(from->name) + " includes only " + Join(from->mayInclude);
    }
    for (const Library& library : Libraries()) {
        const bool matches = std::any_of(library.headerPrefixes.begin(), library.headerPrefixes.end(),
                                         [&](std::string_view prefix) { return StartsWith(include, prefix); });
        if (!matches) continue;
        const bool allowed =
            std::any_of(library.adapters.begin(), library.adapters.end(),
                        [&](std::string_view adapter) { return InAdapter(file, adapter); }) ||
            std::any_of(library.alsoTests.begin(), library.alsoTests.end(),
                        [&](std::string_view folder) { return InFolder(file, folder); });
        if (allowed) return {};
        return std::string(library.name) + " headers belong in " + Join(library.adapters);
    }
    return {};
}

std::vector<std::string_view> LayerCheck::EngineModuleOrder() {
    return {std::begin(kEngineModules), std::end(kEngineModules)};
}

std::vector<LayerCheck::Violation> LayerCheck::CheckTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(root);
        if (it->is_directory()) {
            if (SkippedFolder(relative)) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (std::find(kSourceExtensions.begin(), kSourceExtensions.end(), ext) != kSourceExtensions.end())
            files.push_back(relative);
    }
    std::sort(files.begin(), files.end());

    std::vector<Violation> violations;
    for (const fs::path& relative : files) {
        std::ifstream in(root / relative);
        const std::string file = relative.generic_string();
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::string_view rest(text);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (!StartsWith(rest, "#")) continue;
            rest.remove_prefix(1);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (!StartsWith(rest, "include")) continue;
            rest.remove_prefix(7);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (rest.empty() || (rest[0] != '"' && rest[0] != '<')) continue;
            const bool quoted = rest[0] == '"';
            const auto end = rest.find(quoted ? '"' : '>', 1);
            if (end == std::string_view::npos) continue;
            const std::string include(rest.substr(1, end - 1));

            std::string rule = quoted && !fs::exists(root / include)
                                   ? "quoted includes name a file from the project root"
                                   : CheckInclude(file, include, quoted);
            if (!rule.empty())
                violations.push_back({file, line, quoted ? '"' + include + '"' : '<' + include + '>', rule});
        }
    }
    return violations;
}

}  // namespace layercheck
