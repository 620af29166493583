#pragma once
#include <memory>
#include <string_view>

class Catalogues;
class DataGame;

namespace engine {
class FieldReader;
class GameObject;
class Sprite;
class SpriteLibrary;
class TemplateLibrary;
}  // namespace engine

// The content the game runs on, handed over once at start-up by the program (tests hand over
// their own): the shared catalogues, the template library that the catalogues' template names
// refer to, the number of scenes in the scene list and the pictures. The catalogues and
// templates must outlive every level.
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
    // A component's "DataGame" field: "DataGame" names the run's one tuning catalogue, which
    // `out` then shares; another name, or no catalogue handed over, fails the field.
    static void ReadDataGame(const engine::FieldReader& r, std::shared_ptr<DataGame>& out);

    // The pictures the catalogues name (icons, cell backgrounds, body textures), which the
    // game picks by name while it runs. Kept until replaced; null hands them back.
    static void SetSprites(std::shared_ptr<const engine::SpriteLibrary> sprites);
    // Null when no pictures were handed over or there is no such picture.
    static std::shared_ptr<const engine::Sprite> FindSprite(std::string_view name);
};
