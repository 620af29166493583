/*
 * Loads the shipped scenes, catalogues and templates, builds an engine over them and steps it
 * until the first level holds a hero and a boss. Tests then start the duel, tap or wait, and look
 * at the result and at the game events recorded on the way. Preferences, the event sink and the
 * game content are reached through static calls rather than the fixture, so what SetUp installs
 * there, TearDown has to take back. Frames go through one stepping method, which keeps the frame
 * number stored with each event in line with the engine.
 */
#include "tests/obstacles/ShippedDuelFixture.h"

#include <filesystem>

#include "app/GameAssets.h"
#include "app/RegisterAllComponents.h"
#include "data/GameContent.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "framework/LevelResult.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/TapControll.h"
#include "ui/UiController.h"

// A failed ASSERT leaves at once, so later lines can rely on what earlier ones loaded; TearDown
// still runs then and has to cope with members not yet built.
void ShippedDuelTest::SetUp() {
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    const std::filesystem::path content = ICONRUSH_SOURCE_CONTENT;
    engine::ContentError contentError;
    ASSERT_TRUE(engine::SceneList::Load(content, scenes, contentError)) << contentError.ToString();
    CatalogueError catalogueError;
    catalogues = Catalogues::Load(content / "catalogues", catalogueError);
    ASSERT_TRUE(catalogues) << catalogueError.ToString();
    const auto assets = GameAssets::Load(content, error);
    ASSERT_TRUE(assets) << error;
    RegisterAllComponents(registry, assets);
    templates = std::make_unique<engine::TemplateLibrary>(registry);
    // The content gets raw pointers to the fixture's own catalogues and templates, so both must
    // stay in place until TearDown clears them.
    GameContent::Set(&*catalogues, templates.get(), scenes.count());
    ASSERT_TRUE(templates->LoadFolder(content / "templates", contentError)) << contentError.ToString();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(1);
    GameManager::switchLogOffAtStart = false;
    GameEvents::SetSink(this);

    engine = std::make_unique<engine::Engine>(registry.systems());
    engine->scenes().SetLoader(scenes.MakeLoader(registry, templates.get()));
    engine->scenes().LoadScene(0);
    ASSERT_TRUE(engine->scenes().ProcessRequests());
    game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // A non-empty result is also what ends the tapping and waiting loops below.
    game->onLevelResult.Subscribe([this](LevelResult r) { result = ToString(r); });
    ui = game->UiController();
    camera = game->MainCamera();
    for (int i = 0; i < 30 && !game->CurrentLevelManager(); ++i) Step();
    level = game->CurrentLevelManager();
    ASSERT_NE(level, nullptr);
    Step(30);
    hero = level->Player.Get();
    boss = level->Boss.Get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(boss, nullptr);
}

// The sink goes first, so nothing raised while the engine is torn down is recorded. The engine
// goes before the templates because its scene loader was made with a pointer to them.
void ShippedDuelTest::TearDown() {
    GameEvents::SetSink(nullptr);
    engine.reset();
    GameContent::Set(nullptr, nullptr, 0);
    templates.reset();
    engine::Prefs::Close();
}

void ShippedDuelTest::OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) {
    // Both texts are copied, since a string_view need not outlive the call. Only the first field
    // is kept, and an event without fields keeps an empty value. Floats get six decimals, so 0.5
    // is stored as "0.500000".
    Seen seen{std::string(event), "", frame};
    if (fields.size() > 0) {
        const GameEvents::Field& f = *fields.begin();
        switch (f.kind) {
            case GameEvents::Field::Kind::Int: seen.value = std::to_string(f.i); break;
            case GameEvents::Field::Kind::Float: seen.value = std::to_string(f.f); break;
            case GameEvents::Field::Kind::Bool: seen.value = f.b ? "true" : "false"; break;
            case GameEvents::Field::Kind::Text: seen.value = std::string(f.text); break;
        }
    }
    events.push_back(std::move(seen));
}

void ShippedDuelTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Step(kFrame);
        ++frame;
    }
}

void ShippedDuelTest::EnterDuel() {
    game->StartCurrentLevel();
    Step(30);
    hero->MoveToBoxing();
    hero->Set_When_Move_Boxing();
    // 1.3 s is about 78 frames; the cast drops any fraction, and the five extra frames cover that.
    Step(static_cast<int>(1.3f / kFrame) + 5);
}

namespace {
// Clicks the tap button from inside the frame, as the screens deliver a touch.
class Tapper : public engine::Component {
public:
    engine::Handle<TapControll> tap;
    int every = 1;

private:
    void Update() override {
        // Counting starts at -1, so the first update already clicks; with `every` at 9 the clicks
        // fall on updates 0, 9, 18. Zero is not allowed, as it would be a remainder by zero.
        if (++frames_ % every != 0) return;
        if (TapControll* button = tap.Get()) button->Click();
    }
    int frames_ = -1;
};
}  // namespace

void ShippedDuelTest::TapUntilResult(float seconds) { TapWhile([] { return true; }, seconds); }

void ShippedDuelTest::TapWhile(const std::function<bool()>& going, float seconds) {
    ASSERT_NE(ui->TapControll.Get(), nullptr);
    Tapper& tapper = engine->scenes().persistentScene().CreateObject("Tapper").AddComponent<Tapper>();
    tapper.tap = ui->TapControll;
    tapper.every = kTapFrames;
    // `going` is asked before each frame. Running out of time ends the loop without a failure, so
    // a caller that needs a result must check for one.
    for (int i = 0; result.empty() && going() && i < static_cast<int>(seconds / kFrame); ++i) Step();
    engine->Destroy(tapper.gameObject());
}

void ShippedDuelTest::StepUntilResult(float seconds) {
    for (int i = 0; result.empty() && i < static_cast<int>(seconds / kFrame); ++i) Step();
}

std::vector<std::string> ShippedDuelTest::Names() const {
    std::vector<std::string> names;
    for (const Seen& s : events) names.push_back(s.name);
    return names;
}

int ShippedDuelTest::Count(const std::string& name) const {
    int n = 0;
    for (const Seen& s : events) n += s.name == name;
    return n;
}
