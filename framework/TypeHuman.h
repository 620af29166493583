#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"
#include "framework/HeroForms.h"

// The form a racer has: the plain Human or one of the twelve super-hero forms.
ICONRUSH_DECLARE_HERO_FORM_ENUM(TypeHuman);
