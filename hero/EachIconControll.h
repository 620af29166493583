#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class IconControll;

// One form child of an icon; it carries the trigger volume and the tag of its form.
class EachIconControll : public engine::Component {
public:
    engine::Handle<::IconControll> IconControll;

    // Taken by a racer: the icon shows no form any more and this child hides.
    void WhenCorrectImpact();
};
