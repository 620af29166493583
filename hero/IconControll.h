#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/TypeHuman.h"

class DataGame;
class EachIconControll;

// One icon on the track, laid out by its map segment. It has one child per super-hero form,
// at most one of them shown.
class IconControll : public engine::Component {
public:
    // Entry k − 1: the child of the form with TypeHuman value k (k = 1 … 12).
    std::vector<engine::Handle<EachIconControll>> List_Icon;
    // The form shown; Human when none is.
    TypeHuman typeIcon = TypeHuman::Human;
    std::shared_ptr<::DataGame> DataGame;

    // Shows the child of form id (1 … 12) alone, with a pop (scale 1.5 and back, 0.25 s each).
    void SetActive_Icon(int id);
};
