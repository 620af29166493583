#pragma once
#include <memory>
#include <string_view>

class Catalogues;
class DataGame;

namespace engine {
class GameObject;
class TemplateLibrary;
}  // namespace engine

// The content the game runs on, handed over once at start-up by the program (tests hand over
// their own): the shared catalogues, the template library that the catalogues' template names
// refer to, and the number of scenes in the scene list. Both objects must outlive every level.
class GameContent {
public:
    static void Set(const Catalogues* catalogues, const engine::TemplateLibrary* templates, int sceneCount);
    static int sceneCount();
    static const Catalogues* catalogues();
    static const engine::TemplateLibrary* templates();

    // The template of that name; null, with an error in the log, when there is none.
    static const engine::GameObject* FindTemplate(std::string_view name);
    // The shared tuning catalogue; null when none was handed over.
    static std::shared_ptr<DataGame> dataGame();
};
