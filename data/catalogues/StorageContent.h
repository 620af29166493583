#pragma once
#include <string>
#include <vector>

// What the content storage holds, by name: templates of the content template library and
// material names. The storage component resolves the templates when it is set up. An empty
// name is no template.
struct StorageContent {
    std::vector<std::string> Hats;
    std::string DefaultHat;
    // Sky materials; one is drawn per level.
    std::vector<std::string> skyboxes;
    // Pet templates by pet id (TypePet value).
    std::vector<std::string> Pets;
    std::string FxCartoon;
    std::string FxTeleport;
    std::string FxSlow;
    std::string FxSword;
    std::string FxFlame;
    std::string FxLoot;
    std::string FxSpeedup;
    // The see-through material of faded high walls.
    std::string Shader_Fade;
};
