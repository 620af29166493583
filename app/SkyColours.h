#pragma once
#include <filesystem>
#include <string>

namespace engine {
class GlRenderBackend;
}

// The game's skies: the "sky" materials of content/catalogues/sprites.json (a top and a bottom
// colour each), handed to the renderer by name, as the game picks its sky by name.
class SkyColours {
public:
    // False with `error` naming the file and the entry when the list is unreadable; a missing
    // file is no error (the skies then come from the cameras' colours).
    static bool Apply(const std::filesystem::path& spritesFile, engine::GlRenderBackend& backend, std::string& error);
};
