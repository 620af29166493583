#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"
#include "framework/HeroForms.h"

// The form a racer's model shows; keys the per-form material and texture tables.
// Same members, values and names as TypeHuman (both come from ICONRUSH_HERO_FORMS).
ICONRUSH_DECLARE_HERO_FORM_ENUM(Skin);
