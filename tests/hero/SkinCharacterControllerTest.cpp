// The shop's preview model: which skin it shows, and that hats, pets and skills leave it be.
#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/TypeEquipment.h"
#include "game/GameManager.h"
#include "hero/SkinCharacterController.h"
#include "tests/game/SpineFixture.h"

namespace {

class SkinPreviewTest : public SpineTest {
protected:
    static constexpr int kModels = 4;

    void SetUp() override {
        SpineTest::SetUp();
        StartGame();
        engine::GameObject& object = game->gameObject().scene().CreateObject("Preview");
        preview = &object.AddComponent<SkinCharacterController>();
        for (int k = 0; k < kModels; ++k)
            preview->Hero.emplace_back(&game->gameObject().scene().CreateObject("Model", &object.transform()));
    }

    // The indices of the models shown.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int k = 0; k < kModels; ++k)
            if (preview->Hero[static_cast<std::size_t>(k)].Get()->activeSelf()) shown.push_back(k);
        return shown;
    }

    SkinCharacterController* preview = nullptr;
};

TEST_F(SkinPreviewTest, WithNothingEquippedZeroIsStoredAndShown) {
    data->SetIdEquipSkin(TypeEquipment::SKIN, -1);
    preview->InitSkin();
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), 0);
    EXPECT_EQ(preview->Skin(), Skin::Human);
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(SkinPreviewTest, TheEquippedSkinIsShownAloneAndLeftStored) {
    data->SetIdEquipSkin(TypeEquipment::SKIN, 3);
    preview->Init();
    EXPECT_EQ(preview->Skin(), static_cast<Skin>(3));
    EXPECT_EQ(Shown(), std::vector<int>{3});
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), 3);
}

// A skin tap shows that skin; a hat, a pet or a skill has no look on the preview.
TEST_F(SkinPreviewTest, OnlyASkinChangesThePreview) {
    preview->ChangeSkin(TypeEquipment::SKIN, 1);
    struct Case {
        TypeEquipment type;
        int id;
        int shown;
    };
    const Case cases[] = {
        {TypeEquipment::HAT, 3, 1},
        {TypeEquipment::PET, 2, 1},
        {TypeEquipment::SKILL, 0, 1},
        {TypeEquipment::SKIN, 2, 2},
    };
    for (const Case& c : cases) {
        preview->ChangeSkin(c.type, c.id);
        EXPECT_EQ(Shown(), std::vector<int>{c.shown}) << static_cast<int>(c.type) << " " << c.id;
        EXPECT_EQ(preview->Skin(), static_cast<Skin>(c.shown));
    }
}

// A skin with no preview model keeps the one shown rather than hiding them all.
TEST_F(SkinPreviewTest, ASkinWithoutAModelKeepsTheShownOne) {
    preview->ChangeSkin(2);
    preview->ChangeSkin(kModels);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_EQ(preview->Skin(), static_cast<Skin>(2));
}

}  // namespace
