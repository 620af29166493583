/*
 * Copies the object's pose into the preset fields and back. Recording and restoring both consult
 * isLocally, so it must not change between them, or local numbers would be applied as world ones.
 * Recording does not set canSet.
 */
#include "framework/PresetPositioner.h"

#include "engine/core/Transform.h"

void PresetPositioner::SetPosition() {
    engine::Transform& t = transform();
    presetPosition = isLocally ? t.localPosition() : t.position();
    presetRotation = isLocally ? t.localRotation() : t.rotation();
    presetScale = t.localScale();
}

void PresetPositioner::ResetPosition() {
    engine::Transform& t = transform();
    if (isLocally) {
        t.SetLocalPosition(presetPosition);
        t.SetLocalRotation(presetRotation);
    } else {
        t.SetPosition(presetPosition);
        t.SetRotation(presetRotation);
    }
    t.SetLocalScale(presetScale);
}

void PresetPositioner::OnEnable() {
    if (canSet) ResetPosition();
}
