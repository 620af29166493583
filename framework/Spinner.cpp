#include "framework/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::OnEnable() { lastEulerAngles = transform().eulerAngles(); }

void Spinner::Update() {
    // Accumulated here rather than read back, so the angles never jump between equivalent forms.
    lastEulerAngles += rotationSpeed * engine::Time::deltaTime;
    transform().SetEulerAngles(lastEulerAngles);
}
