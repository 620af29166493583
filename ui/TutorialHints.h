#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LevelManager.h"

class CharacterControll;

// The first levels' hints, one after the other while the race runs on display levels 1 and
// 2: the tutorial hand drags ("drag to run") until the player first steers; then "Take icons
// to change form" near the first stage's icons until the hero holds one; then, before the first
// stage's lanes, which forms cross each of them and that each piece costs icons, until the hero
// is in a lane. A hint is never drawn over the hero, and one whose condition was met is stored
// as seen (kSeenKey, one bit a hint) and not shown again.
class TutorialHints : public engine::Component {
public:
    static constexpr std::string_view kSeenKey = "TutorialHintsSeen";
    enum Hint : int { Drag = 1, Icons = 2, Lanes = 4 };
    static constexpr int kLastHintLevel = 2;
    // Lanes a stage has at most.
    static constexpr int kMaxLanes = 4;
    // Forms that cross one lane kind, as shown.
    static constexpr int kFormsShown = 3;

    // The tutorial hand (the screens' ObjTutHand, a full-screen layer); the hints' widgets are
    // built under it.
    engine::Handle<engine::GameObject> hand;

    // The hint on screen now (0: none).
    int Showing() const { return showing_; }

private:
    // Start: builds the hints' widgets, all hidden.
    void Start() override;
    // After the frame's other work: which hint shows, and where.
    void LateUpdate() override;

    // The hint due now for this race, or 0.
    int Due(const LevelManager& level, const CharacterControll& hero) const;
    // Whether the hint's condition is met (the player has done what it asks).
    bool Met(int hint, const LevelManager& level, const CharacterControll& hero) const;
    void Show(int hint, const LevelManager& level);
    void Hide();
    // Places the shown hint: near its anchor, on the side away from the hero.
    void Place(const LevelManager& level, const CharacterControll& hero);
    // The first stage's lanes, left to right, into the lane hint's rows.
    void FillLanes(const LevelManager& level);
    // A world point in canvas units (origin lower left); false when behind the camera.
    bool ToCanvas(const engine::Vec3& world, engine::Vec2& out) const;
    engine::Vec2 CanvasSize() const;

    engine::GameObject& MakeWidget(std::string_view name, engine::GameObject& parent, const engine::Vec2& size);
    engine::Text& MakeText(std::string_view name, engine::GameObject& parent, const engine::Vec2& size, float fontSize);

    // The panel of a hint (null when the widgets are gone).
    engine::RectTransform* Panel(int hint) const;

    struct LaneRow {
        engine::Handle<engine::GameObject> row;
        engine::Handle<engine::Text> caption;
        std::array<engine::Handle<engine::Image>, kFormsShown> forms{};
    };

    int seen_ = 0;
    int showing_ = 0;
    // The race the hints were last decided for (a new level's race reads the seen bits again).
    engine::Handle<LevelManager> race_;
    engine::Handle<engine::RectTransform> handImage_;
    engine::Handle<engine::RectTransform> dragPanel_;
    engine::Handle<engine::RectTransform> iconsPanel_;
    engine::Handle<engine::RectTransform> lanesPanel_;
    std::array<LaneRow, kMaxLanes> rows_{};
    engine::Tween drag_;
};
