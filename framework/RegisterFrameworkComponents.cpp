/*
 * Ties component types to the names content documents use for them, and gives those with document
 * fields a reader that copies the values into a new component. Limits on a single value are passed
 * along with the field; rules between two fields are checked once both have been read, and
 * reported through the reader.
 */
#include "framework/RegisterFrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "framework/AutoDestructor.h"
#include "framework/AutoDestructorFX.h"
#include "framework/AutoRandomValue.h"
#include "framework/AutoScrollUV.h"
#include "framework/CooldownSprite.h"
#include "framework/Jumper.h"
#include "framework/MaterialModifier.h"
#include "framework/MaterialValueModifier.h"
#include "framework/ObstacleAnimation.h"
#include "framework/PoolMember.h"
#include "framework/PresetPositioner.h"
#include "framework/RandomActive.h"
#include "framework/Spinner.h"
#include "framework/WeightAdjustor.h"

// The readers capture nothing, so they stay valid if the registry keeps them after this call
// returns.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<RandomActive>("RandomActive", [](RandomActive& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, gameObjects);
        // Read as a signed int so that the limit can refuse a negative number; cast directly, -1
        // would become the seed 4294967295. Unless the read succeeds, the component keeps its seed
        // of 0 and draws from the game's generator.
        int seed = 0;
        if (r.Get("seed", seed, engine::AtLeast(0))) c.seed = static_cast<std::uint32_t>(seed);
    });
    registry.Register<Spinner>("Spinner", [](Spinner& c, const engine::FieldReader& r) {
        // lastEulerAngles is left out because OnEnable overwrites it with the object's current
        // angles.
        READ_FIELDS(r, c, rotationSpeed);
    });
    registry.Register<MaterialModifier>("MaterialModifier", [](MaterialModifier& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, isRandom, mainColor);
    });
    registry.Register<MaterialValueModifier>(
        "MaterialValueModifier", [](MaterialValueModifier& c, const engine::FieldReader& r) {
            READ_FIELD(r, c, targetMaterialSlot, engine::AtLeast(0));
            READ_FIELDS(r, c, propertyName, valueMin, valueMax, speed);
            // Must follow both reads, since it compares the values the component ends up with: 2
            // and 1 fail, equal bounds pass.
            if (c.valueMax < c.valueMin) r.Fail("valueMax", "must not be below valueMin");
        });
    registry.Register<AutoScrollUV>("AutoScrollUV", [](AutoScrollUV& c, const engine::FieldReader& r) {
        READ_FIELD(r, c, targetMaterialSlot, engine::AtLeast(0));
        READ_FIELDS(r, c, propertyName, scrollSpeed, offset);
    });
    registry.Register<PresetPositioner>("PresetPositioner", [](PresetPositioner& c, const engine::FieldReader& r) {
        // canSet starts false and gates the restore on enable, so a document that supplies a pose
        // has to set it too.
        READ_FIELDS(r, c, presetPosition, presetRotation, presetScale, canSet, isLocally);
    });
    registry.Register<ObstacleAnimation>("ObstacleAnimation", [](ObstacleAnimation& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, speed, strength);
    });
    registry.Register<Jumper>("Jumper", [](Jumper& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, shadow, jumpHeight);
        // The bound is strict here: a time of 0 is refused, unlike with AtLeast(0).
        READ_FIELD(r, c, time, engine::Above(0));
    });
    registry.Register<CooldownSprite>("CooldownSprite", [](CooldownSprite& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, cooldownBar, background, mainCamera);
    });
    registry.Register<WeightAdjustor>("WeightAdjustor", [](WeightAdjustor& c, const engine::FieldReader& r) {
        READ_FIELD(r, c, layerIndexLeg, engine::AtLeast(0));
        READ_FIELDS(r, c, stateName);
    });
    registry.Register<AutoRandomValue>("AutoRandomValue", [](AutoRandomValue& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, valueParameter, minValue, maxValue, stopValue, transitionParameter, stateName);
        READ_FIELD(r, c, percentCompleteBeforeCallTrigger, engine::AtLeast(0));
        if (c.maxValue < c.minValue) r.Fail("maxValue", "must not be below minValue");
    });
    registry.Register<AutoDestructor>("AutoDestructor", [](AutoDestructor& c, const engine::FieldReader& r) {
        READ_FIELD(r, c, timeDestroy, engine::AtLeast(0));
        READ_FIELDS(r, c, isPutToPool);
        // Documents spell the choice as one of these texts, so renaming an enumerator leaves
        // content readable as long as its text here stays the same.
        READ_FIELD(r, c, typeDestroy,
                   {{"Disable", AutoDestructor::TypeDestroy::Disable},
                    {"PutToPool", AutoDestructor::TypeDestroy::PutToPool},
                    {"Destroy", AutoDestructor::TypeDestroy::Destroy}});
    });
    // Registered without a reader, so no document field is copied into it here.
    registry.Register<AutoDestructorFX>("AutoDestructorFX");
    // Copies made by the pool carry it; a document that places one starts with no pool.
    registry.Register<PoolMember>("PoolMember");
}
