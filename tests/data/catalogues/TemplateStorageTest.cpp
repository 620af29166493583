// The content storage: its templates from the library, its single instance and its timed effects.
#include <gtest/gtest.h>

#include <string>

#include "data/catalogues/TemplateStorage.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::GameObject;

// Settings that the fixture hands to Init. DefaultHat is left out on purpose, because one test
// checks that an unset name leaves its reference empty. A template name added here must also be
// added to the list in SetUp, since Init fails on a name the library does not hold; the skybox and
// Shader_Fade names are kept as plain strings and need no entry there.
StorageContent Content() {
    StorageContent c;
    c.skyboxes = {"sky_day", "sky_night"};
    c.Pets = {"Pets/PET_1", "Pets/PET_2"};
    c.FxCartoon = "Fx/Cartoon";
    c.FxTeleport = "Fx/Teleport";
    c.FxSlow = "Fx/Slow";
    c.FxSword = "Fx/Sword";
    c.FxFlame = "Fx/Flame";
    c.FxLoot = "Fx/Loot";
    c.FxSpeedup = "Fx/Speedup";
    c.Shader_Fade = "mat_fade";
    return c;
}

class TemplateStorageTest : public ::testing::Test {
protected:
    // The templates are loaded before Init because Init looks its names up in the library. A
    // failed assertion here keeps the test body from running with a null storage or racer.
    void SetUp() override {
        for (const char* name : {"Pets/PET_1", "Pets/PET_2", "Fx/Cartoon", "Fx/Teleport", "Fx/Slow", "Fx/Sword",
                                 "Fx/Flame", "Fx/Loot", "Fx/Speedup"}) {
            engine::ContentError error;
            // The root object is named after its template, and the copies keep that name, which is
            // what lets Copies recognise an effect under the racer.
            const std::string text = R"({"objects": [{"id": "root", "name": ")" + std::string(name) + R"("}]})";
            ASSERT_TRUE(library.Load(name, engine::ContentDocument{name, text}, error)) << error.ToString();
        }
        storageObject = &scene.CreateObject("Storage");
        storage = &storageObject->AddComponent<TemplateStorage>();
        CatalogueError error;
        ASSERT_TRUE(storage->Init(Content(), library, "TemplateStorage.json", error)) << error.ToString();
        racer = &scene.CreateObject("Racer");
    }

    // Runs frames of `seconds` each until `until` seconds of game time have passed.
    void RunUntil(float until, float frame = 0.05f) {
        // `until` is a point in game time, not a span: RunUntil(2.5f) after RunUntil(1.5f) runs
        // one more second. The 1e-4 margin absorbs rounding in the summed frames, which could
        // otherwise cost an extra frame. The frame limit ends the loop when game time stands
        // still.
        for (int frames = 0; engine::Time::time < until - 1e-4f && frames < 10000; ++frames) engine.Step(frame);
    }
    // Looks at direct children only, so it counts effects attached to the racer itself.
    int Copies(const char* name) const {
        int n = 0;
        for (int i = 0; i < racer->transform().childCount(); ++i)
            if (racer->transform().GetChild(i)->gameObject().name() == name) ++n;
        return n;
    }

    // The order matters: scene is created from engine and library takes registry, so both must be
    // declared after what they use.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("main");
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    GameObject* storageObject = nullptr;
    TemplateStorage* storage = nullptr;
    GameObject* racer = nullptr;
};

TEST_F(TemplateStorageTest, InitTakesEveryTemplateFromTheLibrary) {
    ASSERT_EQ(storage->Pets.size(), 2u);
    EXPECT_EQ(storage->Pets[1].Get(), library.Find("Pets/PET_2"));
    EXPECT_EQ(storage->FxFlame.Get(), library.Find("Fx/Flame"));
    // An unset name is accepted and gives an empty reference, unlike a name that is set but not
    // found.
    EXPECT_FALSE(storage->DefaultHat);
    EXPECT_EQ(storage->skyboxes, (std::vector<std::string>{"sky_day", "sky_night"}));
    EXPECT_EQ(storage->Shader_Fade, "mat_fade");
}

TEST_F(TemplateStorageTest, MissingTemplateFailsAndChangesNothing) {
    StorageContent content = Content();
    // The two good names come first, so the bad one has index 2 and the error names Pets[2]. The
    // skyboxes change too, so that an Init which applied part of the content before failing would
    // show.
    content.Pets.push_back("Pets/PET_9");
    content.skyboxes = {"sky_other"};
    CatalogueError error;
    EXPECT_FALSE(storage->Init(content, library, "content/catalogues/TemplateStorage.json", error));
    EXPECT_EQ(error.file, "content/catalogues/TemplateStorage.json");
    EXPECT_EQ(error.field, "Pets[2]");
    EXPECT_NE(error.message.find("Pets/PET_9"), std::string::npos);
    EXPECT_EQ(storage->Pets.size(), 2u);
    EXPECT_EQ(storage->skyboxes.front(), "sky_day");
}

TEST_F(TemplateStorageTest, TwoFlamesOneSecondApartOverlapForOneSecond) {
    // The first flame lives from 0 to 2 s and the second from 1 to 3 s: at 1.5 s both are there,
    // at 2.5 s the second alone, at 3.5 s neither.
    storage->Instan_FxFlame(2.0f, *racer);
    EXPECT_EQ(Copies("Fx/Flame"), 1) << "the copy is made at once";
    RunUntil(1.0f);
    storage->Instan_FxFlame(2.0f, *racer);
    RunUntil(1.5f);
    EXPECT_EQ(Copies("Fx/Flame"), 2);
    RunUntil(2.5f);
    EXPECT_EQ(Copies("Fx/Flame"), 1);
    RunUntil(3.5f);
    EXPECT_EQ(Copies("Fx/Flame"), 0);
}

TEST_F(TemplateStorageTest, EffectFollowsItsRacerAndCountsGameTime) {
    storage->Instan_FxSlow(1.0f, *racer);
    racer->transform().SetPosition({4.0f, 0.0f, 9.0f});
    ASSERT_EQ(racer->transform().childCount(), 1);
    EXPECT_EQ(racer->transform().GetChild(0)->position(), engine::Vec3(4.0f, 0.0f, 9.0f));
    engine::Time::timeScale = 0.0f;  // paused: the effect stays
    // 60 frames of 0.05 s are 3 s of frame time, well past the effect's 1 s, yet no game time
    // passes.
    for (int i = 0; i < 60; ++i) engine.Step(0.05f);
    EXPECT_EQ(Copies("Fx/Slow"), 1);
    engine::Time::timeScale = 1.0f;
    RunUntil(engine::Time::time + 1.1f);
    EXPECT_EQ(Copies("Fx/Slow"), 0);
}

TEST_F(TemplateStorageTest, EachTimedEffectUsesItsOwnTemplate) {
    storage->Instan_FxSpeedup(1.0f, *racer);
    storage->Instan_FxSword(1.0f, *racer);
    EXPECT_EQ(Copies("Fx/Speedup"), 1);
    EXPECT_EQ(Copies("Fx/Sword"), 1);
}

TEST_F(TemplateStorageTest, RacerGoneBeforeTheEffectEnds) {
    storage->Instan_FxFlame(2.0f, *racer);
    // The flame is a child of the racer and goes with it. The pointer is cleared because the next
    // step frees the object.
    engine.Destroy(*racer);
    racer = nullptr;
    engine.Step(0.05f);
    RunUntil(2.5f);  // the routine finds its copy gone with the racer
    EXPECT_EQ(storage->gameObject().transform().childCount(), 0);
}

TEST_F(TemplateStorageTest, LootCopyIsHandedToTheCaller) {
    GameObject* aura = storage->Instan_FxLoot(racer->transform());
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->transform().parent(), &racer->transform());
    RunUntil(5.0f);
    EXPECT_EQ(Copies("Fx/Loot"), 1) << "the aura is not timed";
}

TEST_F(TemplateStorageTest, TheStorageCreatedLastIsTheInstance) {
    EXPECT_EQ(TemplateStorage::Instance(), storage);
    TemplateStorage& second = scene.CreateObject("Second").AddComponent<TemplateStorage>();
    EXPECT_EQ(TemplateStorage::Instance(), &second);
}

TEST_F(TemplateStorageTest, ExtraStoragesFoundWithoutAnInstanceAreDestroyedWithOneWarning) {
    TemplateStorage& second = scene.CreateObject("Second").AddComponent<TemplateStorage>();
    TemplateStorage& third = scene.CreateObject("Third").AddComponent<TemplateStorage>();
    engine.Destroy(third);  // the registered one goes: nothing is registered now
    // Destruction is deferred, so the flush is needed before the registration is really gone.
    engine.FlushDestroyed();
    testing_support::LogCapture log;
    EXPECT_EQ(TemplateStorage::Instance(), storage);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Must be read before the next flush, after which `second` no longer refers to a live object.
    EXPECT_TRUE(second.IsDestroying());
    engine.FlushDestroyed();
    // The survivor is registered by now, so this call finds it directly and the warning count
    // stays at one.
    EXPECT_EQ(TemplateStorage::Instance(), storage);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
