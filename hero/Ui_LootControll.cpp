/*
 * Keeps a racer's counter upright, at constant world size and legible among other counters. Update
 * cancels the parents' rotation and scale, then asks Covered whether a nearer counter overlaps
 * this one on screen. Covered compares against shown_, the list that all counters share and that
 * OnEnable and OnDisable maintain. SetAlpha runs only when the answer differs from faded_, so the
 * renderers and texts are not rewritten each frame.
 */
#include "hero/Ui_LootControll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

// Everything is hidden first, so an id outside the list, such as 0, leaves no badge showing.
void Ui_LootControll::SetIcon(int id) {
    Set_False_Icon();
    if (id < 1 || id > static_cast<int>(List_Icon.size())) return;
    if (engine::GameObject* badge = List_Icon[static_cast<std::size_t>(id - 1)].Get()) badge->SetActive(true);
}

engine::Color Ui_LootControll::BadgeColour(int id) const {
    if (id < 1 || id > static_cast<int>(List_Icon.size())) return engine::Color(1.0f);
    const engine::GameObject* badge = List_Icon[static_cast<std::size_t>(id - 1)].Get();
    const engine::MeshRenderer* renderer = badge ? badge->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->ResolveColor(engine::Material::kColorId) : engine::Color(1.0f);
}

void Ui_LootControll::Set_False_Icon() {
    for (const auto& badge : List_Icon)
        if (engine::GameObject* shown = badge.Get(); shown && shown->activeSelf()) shown->SetActive(false);
}

void Ui_LootControll::Update() {
    engine::Transform& self = transform();
    const engine::Quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (self.rotation() != identity) self.SetRotation(identity);
    if (engine::TextMesh* text = textMesh.Get()) text->SetText("X", HasIcon);
    // The scale goes back to 1 before lossyScale is read, so that it holds the parents' scale
    // alone. Under a parent of scale 2 it reads 2 and sets 0.5. Without the reset the next frame
    // would read 1, set 1 and show the counter at double size.
    self.SetLocalScale(engine::Vec3(1.0f));
    // A racer popping up from scale 0 would give an infinite counter; it keeps scale 1 then.
    const engine::Vec3 world = self.lossyScale();
    auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 1.0f; };
    self.SetLocalScale(engine::Vec3(inverse(world.x), inverse(world.y), inverse(world.z)));
    if (const bool covered = Covered(); covered != faded_) {
        faded_ = covered;
        SetAlpha(covered ? kFadedAlpha : 1.0f);
    }
}

engine::HandleList<Ui_LootControll> Ui_LootControll::shown_;

void Ui_LootControll::Start() {
    // The lists get their room and the parts their colours' alpha now: a fade later allocates
    // nothing.
    SetAlpha(1.0f);
}

void Ui_LootControll::OnEnable() { shown_.Add(*this); }

void Ui_LootControll::OnDisable() {
    shown_.Release(*this);
    shown_.Sweep();
    // Opacity and flag are restored together, so a counter enabled again starts opaque and
    // Update's change test still holds.
    if (faded_) {
        faded_ = false;
        SetAlpha(1.0f);
    }
}

bool Ui_LootControll::Covered() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    // The counter's plate on screen: its centre and its half size there.
    const auto onScreen = [camera](const Ui_LootControll& c, engine::Vec3& centre, engine::Vec2& half) {
        const engine::Vec3 at = c.transform().position();
        centre = camera->WorldToScreenPoint(at);
        // The camera's rotation turns the half size to face the view; the projected corner then
        // gives the half size on screen, which shrinks with distance in a perspective view.
        const engine::Vec3 corner = camera->WorldToScreenPoint(at + camera->transform().rotation() * kPlateHalf);
        half = engine::Vec2(std::abs(corner.x - centre.x), std::abs(corner.y - centre.y));
        return centre.z > 0.0f;
    };
    engine::Vec3 mine;
    engine::Vec2 myHalf;
    if (!onScreen(*this, mine, myHalf)) return false;
    for (const auto& handle : shown_) {
        const Ui_LootControll* other = handle.Get();
        if (!other || other == this) continue;
        engine::Vec3 theirs;
        engine::Vec2 theirHalf;
        // Equal depth does not count as nearer, so two counters never fade each other.
        if (!onScreen(*other, theirs, theirHalf) || theirs.z >= mine.z) continue;
        // The plates must overlap on both axes. With centres 50 apart in x and half widths 30 and
        // 25, 50 < 55 overlaps; at exactly 55 they only touch and do not count.
        if (std::abs(theirs.x - mine.x) < theirHalf.x + myHalf.x && std::abs(theirs.y - mine.y) < theirHalf.y + myHalf.y)
            return true;
    }
    return false;
}

void Ui_LootControll::SetAlpha(float alpha) {
    std::vector<engine::MeshRenderer*>& parts = parts_;
    parts.clear();
    gameObject().GetComponentsInChildren(parts, true);
    engine::MaterialPropertyBlock& block = block_;
    for (engine::MeshRenderer* part : parts) {
        // The part's current block is loaded first, so its other properties survive when the block
        // is set again.
        part->GetPropertyBlock(block);
        engine::Color c = part->ResolveColor(engine::Material::kColorId);
        c.a = alpha;
        block.SetColor(engine::Material::kColorId, c);
        part->SetPropertyBlock(block);
    }
    texts_.clear();
    gameObject().GetComponentsInChildren(texts_, true);
    for (engine::TextMesh* text : texts_) text->color.a = alpha;
}
