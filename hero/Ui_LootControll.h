#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The icon counter above a racer's head: "X" and the count, the badge of the racer's form.
// It stays upright and keeps its world size however the racer turns and grows.
class Ui_LootControll : public engine::Component {
public:
    engine::Handle<engine::TextMesh> textMesh;
    // The count to show; the racer copies its own into it when they differ.
    int HasIcon = 0;
    // Entry k − 1: the badge of form k.
    std::vector<engine::Handle<engine::GameObject>> List_Icon;

    // Shows the badge of form id (1 … 12) alone.
    void SetIcon(int id);
    // Hides every badge.
    void Set_False_Icon();

private:
    // Per frame: upright, the text, unit world size.
    void Update() override;
};
