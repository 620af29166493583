// What the race camera shows at 1280×720, measured by projecting the shipped level's own objects
// through the game's camera: the next lanes' cost signs, the icons' glyphs on the nearest rows
// and the racers' icon counters are big enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "bots/BotControll.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::ShippedGame;

constexpr int kWidth = 1280, kHeight = 720;
// Digits and capitals stand this share of a text's size (the font's pixel height) tall.
constexpr float kCapShare = 0.72f;

// Pixels between two world points on the screen.
float ScreenDistance(const engine::Camera& camera, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 p = camera.WorldToScreenPoint(a), q = camera.WorldToScreenPoint(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}

// A text's capital height on screen (texts face the camera).
float TextPixels(const engine::Camera& camera, const engine::TextMesh& text) {
    const engine::Transform& at = text.transform();
    const engine::Vec3 anchor = at.position();
    const float height = text.size * at.lossyScale().x * kCapShare;
    const engine::Vec3 up = camera.transform().rotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
    return ScreenDistance(camera, anchor - up * (height * 0.5f), anchor + up * (height * 0.5f));
}

// The glyph's width on screen: the icon mesh's vertices standing proud of the coin's faces.
float GlyphPixels(const engine::Camera& camera, const engine::MeshRenderer& coin) {
    const engine::Mesh* mesh = coin.drawMesh();
    if (!mesh) return 0.0f;
    float lo = 1e9f, hi = -1e9f;
    for (const engine::Vec3& v : mesh->vertices)
        if (std::abs(v.z) > 0.055f) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
    if (hi < lo) return 0.0f;
    const engine::Transform& t = coin.transform();
    const engine::Vec3 right = t.rotation() * engine::Vec3(t.lossyScale().x, 0.0f, 0.0f);
    return ScreenDistance(camera, t.position() + right * lo, t.position() + right * hi);
}

class RaceReadabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.why();
        game.engine().System<engine::RenderSystem>().SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(game.StepUntil(GameState::IN_GAME, 2400));
        game.Step(30);
    }
    engine::Camera* camera() const { return engine::Camera::main(); }
    LevelManager* level() const {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->CurrentLevelManager() : nullptr;
    }
    engine::Vec3 hero() const {
        const LevelManager* l = level();
        const CharacterControll* h = l ? l->Player.Get() : nullptr;
        return h ? h->transform().position() : engine::Vec3(0.0f);
    }
    template <class T>
    std::vector<T*> InLevel() const {
        std::vector<T*> found;
        if (LevelManager* l = level()) l->transform().root()->gameObject().GetComponentsInChildren(found);
        return found;
    }

    ShippedGame game{ShippedGame::Hero::Racing};
};

// The signs of the lanes the hero runs at, from the point it is 30 m short of them (some four
// seconds of running, while the player picks a lane), on the first level and on level 13.
TEST_F(RaceReadabilityTest, TheNextLanesSignsAreAtLeast18PixelsTall) {
    for (const int scene : {4, 4 + 12}) {
        SCOPED_TRACE(game.sceneName(scene));
        if (scene != 4) {
            ASSERT_TRUE(game.PlayScene(scene));
        }
        std::vector<float> sizes;
        float distance = 0.0f;
        for (int frame = 0; frame < 3600 && sizes.empty(); ++frame) {
            game.Step();
            const float z = hero().z;
            std::vector<engine::TextMesh*> signs;
            float nearest = 1e9f;
            for (engine::TextMesh* text : InLevel<engine::TextMesh>())
                if (text->gameObject().name() == "Text_Tru" && text->transform().position().z > z) {
                    signs.push_back(text);
                    nearest = std::min(nearest, text->transform().position().z);
                }
            if (nearest - z > 30.0f) continue;
            distance = nearest - z;
            // The first sign of every lane of that stage.
            for (engine::TextMesh* sign : signs)
                if (sign->transform().position().z < nearest + 1.0f) sizes.push_back(TextPixels(*camera(), *sign));
        }
        ASSERT_FALSE(sizes.empty()) << "the hero never came near a lane";
        for (float px : sizes) EXPECT_GE(px, 18.0f);
        std::cout << game.sceneName(scene) << ": next lanes' signs " << *std::min_element(sizes.begin(), sizes.end())
                  << " px at the least, " << distance << " m ahead\n";
    }
}

// Icons within 12 m ahead of the hero, soon after the start.
TEST_F(RaceReadabilityTest, IconGlyphsOnTheNearestRowsAreAtLeast24PixelsAcross) {
    std::vector<float> sizes;
    const float z = hero().z;
    for (engine::MeshRenderer* coin : InLevel<engine::MeshRenderer>()) {
        if (coin->gameObject().name() != "Coin" || !coin->gameObject().activeInHierarchy()) continue;
        const float ahead = coin->transform().position().z - z;
        if (ahead > 0.0f && ahead < 12.0f) sizes.push_back(GlyphPixels(*camera(), *coin));
    }
    ASSERT_FALSE(sizes.empty()) << "no icon near the hero";
    for (float px : sizes) EXPECT_GE(px, 24.0f);
    std::cout << "nearest icons' glyphs: " << *std::min_element(sizes.begin(), sizes.end()) << " px at the least\n";
}

TEST_F(RaceReadabilityTest, RacersCountersAreAtLeast14PixelsTall) {
    std::vector<engine::GameObject*> racers;
    const LevelManager* l = level();
    ASSERT_NE(l, nullptr);
    if (CharacterControll* h = l->Player.Get()) racers.push_back(&h->gameObject());
    for (const auto& bot : l->Bots)
        if (BotControll* b = bot.Get()) racers.push_back(&b->gameObject());
    std::vector<float> sizes;
    std::vector<engine::TextMesh*> texts;
    for (engine::GameObject* racer : racers) {
        texts.clear();
        racer->GetComponentsInChildren(texts);
        for (engine::TextMesh* text : texts)
            if (text->transform().parent() && text->transform().parent()->gameObject().name() == "Ui_LootControll")
                sizes.push_back(TextPixels(*camera(), *text));
    }
    ASSERT_GE(sizes.size(), 2u);
    for (float px : sizes) EXPECT_GE(px, 14.0f);
    std::cout << "counters: " << *std::min_element(sizes.begin(), sizes.end()) << " px at the least\n";
}

// The win's effect is made from the shipped template where the camera stands, and its confetti
// and stars start in the camera's view.
TEST_F(RaceReadabilityTest, TheWinsConfettiAndStarsStartInView) {
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->fxWinTemplate) << "no win effect in the shipped main scene";
    const std::size_t before = InLevel<engine::ParticleSystem>().size();
    manager->SpawnEffWin();
    const std::vector<engine::ParticleSystem*> after = InLevel<engine::ParticleSystem>();
    int shown = 0;
    for (const engine::ParticleSystem* system : after) {
        if (system->gameObject().transform().root()->gameObject().name() != level()->transform().root()->gameObject().name())
            continue;
        const engine::Transform* t = &system->transform();
        bool fromWin = false;
        for (; t && !fromWin; t = t->parent()) fromWin = t->gameObject().name() == "FxWin";
        if (!fromWin) continue;
        const engine::Vec3 v = camera()->WorldToViewportPoint(system->transform().position());
        EXPECT_GT(v.z, 0.0f);
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        EXPECT_LT(v.y, 1.0f);
        ++shown;
    }
    EXPECT_GT(after.size(), before);
    EXPECT_GE(shown, 7) << "the stars and six colours of confetti";
}

}  // namespace
