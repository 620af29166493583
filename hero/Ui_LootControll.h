#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/HandleList.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class GameObject;
class MeshRenderer;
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
    // The colour of form id's badge (its form's hue); white for the plain form or no badge.
    engine::Color BadgeColour(int id) const;

    // Counters the camera sees overlapping: the farther one fades, so the nearer reads.
    static constexpr float kFadedAlpha = 0.25f;
    bool faded() const { return faded_; }

private:
    // Per frame: upright, the text, unit world size; faded behind a nearer counter it overlaps.
    void Update() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Whether a nearer shown counter covers part of this one, seen from the main camera.
    bool Covered() const;
    void SetAlpha(float alpha);

    bool faded_ = false;
    // The plate's half size (world units, camera-facing).
    static constexpr engine::Vec3 kPlateHalf{0.75f, 0.31f, 0.0f};
    // Kept between fades, so a fade allocates only the first time.
    std::vector<engine::MeshRenderer*> parts_;
    std::vector<engine::TextMesh*> texts_;
    engine::MaterialPropertyBlock block_;
    // The counters shown now, for the overlap test.
    static engine::HandleList<Ui_LootControll> shown_;
};
