/*
 * Teaches the first levels through three hints, shown one at a time: dragging, taking icons and
 * choosing a lane. Start builds a hidden panel for each; from then on LateUpdate drives
 * everything, marking hints whose action the player has done, switching to the one now due and
 * moving it clear of the hero. Hints are bit flags: seen_ gathers the finished ones and is stored
 * in the preferences, and 0 means no hint. Outside a running race of the early levels the hints
 * are hidden.
 */
#include "ui/TutorialHints.h"

#include <algorithm>

#include "data/catalogues/DataGame.h"
#include "data/catalogues/DataTexture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "framework/GameEvents.h"
#include "framework/GameState.h"
#include "game/CameraController.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "obstacles/TrapControll.h"
#include "ui/UiSprites.h"

namespace {

const engine::Color kPanel = engine::Color(0.133f, 0.188f, 0.29f, 0.88f);  // the screens' dark blue
const engine::Color kTitle = engine::Color(1.0f, 0.847f, 0.29f, 1.0f);     // their yellow
const engine::Vec2 kDragSize(260.0f, 210.0f);
const engine::Vec2 kIconsSize(560.0f, 72.0f);
constexpr float kLaneRowHeight = 66.0f;
constexpr float kLanesWidth = 460.0f;
constexpr float kLanesFooter = 84.0f;
// Canvas units kept clear round the hero's feet (it stands up from them).
const engine::Vec2 kHeroHalfWidth(60.0f, 0.0f);
// The hero's box reaches this far below the feet and kHeroAbove over them. With the half width of
// 60 it is 120 wide and 154 high.
constexpr float kHeroBelow = 24.0f;
constexpr float kHeroAbove = 130.0f;
// Room left for the top bar and the banner strip.
constexpr float kTopRoom = 110.0f;
constexpr float kBottomRoom = 110.0f;
constexpr float kHandTravel = 70.0f;
// One way only: the tween runs back and forth, so a full swing takes 1.4 s.
constexpr float kHandSeconds = 0.7f;

std::string_view HintName(int hint) {
    switch (hint) {
        case TutorialHints::Drag: return "drag";
        case TutorialHints::Icons: return "icons";
        case TutorialHints::Lanes: return "lanes";
        default: return "";
    }
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// kind; until it is added here, its caption is blank.
std::string_view LaneCaption(typeTrap kind) {
    switch (kind) {
        case typeTrap::Water: return "WATER";
        case typeTrap::Abyss: return "ABYSS";
        case typeTrap::Wall: return "WALL";
        case typeTrap::HighWall: return "HIGH WALL";
    }
    return "";
}

// An upright rectangle in canvas units. The comparisons are strict, so boxes that only touch don't
// overlap: one ending at x = 100 is clear of one starting there.
struct Box {
    engine::Vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Box Around(const engine::Vec2& centre, const engine::Vec2& size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

// Anchors the widget to its parent's lower left corner, so a panel's anchoredPosition counts from
// that corner, as Place expects. Widgets inside a panel replace these anchors after the call.
engine::GameObject& TutorialHints::MakeWidget(std::string_view name, engine::GameObject& parent, const engine::Vec2& size) {
    engine::GameObject& object = gameObject().scene().CreateObject(std::string(name), &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = engine::Vec2(0.0f);
    rect.sizeDelta = size;
    return object;
}

engine::Text& TutorialHints::MakeText(std::string_view name, engine::GameObject& parent, const engine::Vec2& size,
                                      float fontSize) {
    engine::GameObject& object = MakeWidget(name, parent, size);
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = engine::Vec2(0.5f);
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    return text;
}

// Without the layer object nothing is built and the handles stay null, which is why the other
// methods test each one before use.
void TutorialHints::Start() {
    engine::GameObject* layer = hand.Get();
    if (!layer) return;
    // Hints take no presses: the player steers through them.
    const auto panel = [&](std::string_view name, const engine::Vec2& size) -> engine::RectTransform& {
        engine::GameObject& object = MakeWidget(name, *layer, size);
        auto& image = object.AddComponent<engine::Image>();
        image.color = kPanel;
        image.raycastTarget = false;
        // Panels start hidden; Show turns on the one that is due.
        object.SetActive(false);
        return *object.GetComponent<engine::RectTransform>();
    };
    engine::RectTransform& dragPanel = panel("HintDrag", kDragSize);
    dragPanel_ = dragPanel;
    // The panel keeps its size, which Place needs to keep it clear of the hero; only its
    // background becomes invisible. The hand and the text have colours of their own.
    dragPanel.gameObject().GetComponent<engine::Image>()->color.a = 0.0f;  // the hand alone
    engine::GameObject& handObject = MakeWidget("Hand", dragPanel.gameObject(), engine::Vec2(110.0f));
    engine::RectTransform& handImage = *handObject.GetComponent<engine::RectTransform>();
    handImage_ = handImage;
    handImage.anchorMin = handImage.anchorMax = engine::Vec2(0.5f, 0.0f);
    // The hand's rest height. Show puts it back to the same 60 before each swing, so the two
    // values must change together.
    handImage.anchoredPosition = engine::Vec2(0.0f, 60.0f);
    auto& handPicture = handObject.AddComponent<engine::Image>();
    handPicture.raycastTarget = false;
    UiSprites::Apply(handPicture, "icon_hand");
    engine::Text& drag = MakeText("txtDrag", dragPanel.gameObject(), engine::Vec2(260.0f, 50.0f), 34.0f);
    drag.GetComponent<engine::RectTransform>()->anchoredPosition = engine::Vec2(0.0f, 80.0f);
    drag.text = "drag to run";

    engine::RectTransform& iconsPanel = panel("HintIcons", kIconsSize);
    iconsPanel_ = iconsPanel;
    MakeText("txtIcons", iconsPanel.gameObject(), kIconsSize, 34.0f).text = "Take icons to change form";

    // Sized for the full number of rows here; FillLanes shrinks it to the lanes the level has.
    engine::RectTransform& lanesPanel = panel("HintLanes", engine::Vec2(kLanesWidth, kLanesFooter + kLaneRowHeight * kMaxLanes));
    lanesPanel_ = lanesPanel;
    for (int i = 0; i < kMaxLanes; ++i) {
        LaneRow& row = rows_[static_cast<std::size_t>(i)];
        engine::GameObject& rowObject =
            MakeWidget("Lane" + std::to_string(i), lanesPanel.gameObject(), engine::Vec2(kLanesWidth, kLaneRowHeight));
        row.row = rowObject;
        auto& at = *rowObject.GetComponent<engine::RectTransform>();
        at.anchorMin = at.anchorMax = engine::Vec2(0.5f, 1.0f);
        // Measured down from the panel's top edge to the row's centre, with a 6 unit margin: row 0
        // lies at -39, row 1 at -105.
        at.anchoredPosition = engine::Vec2(0.0f, -kLaneRowHeight * (static_cast<float>(i) + 0.5f) - 6.0f);
        engine::Text& caption = MakeText("txtKind", rowObject, engine::Vec2(190.0f, kLaneRowHeight), 30.0f);
        row.caption = caption;
        caption.color = kTitle;
        caption.GetComponent<engine::RectTransform>()->anchoredPosition = engine::Vec2(-105.0f, 0.0f);
        for (int f = 0; f < kFormsShown; ++f) {
            engine::GameObject& form = MakeWidget("Form" + std::to_string(f), rowObject, engine::Vec2(58.0f));
            auto& place = *form.GetComponent<engine::RectTransform>();
            place.anchorMin = place.anchorMax = engine::Vec2(0.5f);
            // Pictures 58 wide stand 66 apart, which leaves gaps of 8: their centres are at 40,
            // 106 and so on, right of the caption centred at -105.
            place.anchoredPosition = engine::Vec2(40.0f + 66.0f * static_cast<float>(f), 0.0f);
            engine::Image& picture = form.AddComponent<engine::Image>();
            picture.raycastTarget = false;
            row.forms[static_cast<std::size_t>(f)] = picture;
        }
    }
    engine::Text& cost = MakeText("txtCost", lanesPanel.gameObject(), engine::Vec2(kLanesWidth, kLanesFooter), 28.0f);
    auto& costAt = *cost.GetComponent<engine::RectTransform>();
    costAt.anchorMin = costAt.anchorMax = engine::Vec2(0.5f, 0.0f);
    // Centres the text in the strip of kLanesFooter at the panel's foot, 42 units up, which the
    // rows above leave free.
    costAt.anchoredPosition = engine::Vec2(0.0f, kLanesFooter * 0.5f);
    cost.text = "Only these forms cross\nEach piece costs icons";
}

// The first unfinished hint in teaching order, or 0 for none. Dragging is due whatever the hero's
// state; the other two wait until lv is 1 in a level whose Lv_Max is at least 1.
int TutorialHints::Due(const LevelManager& level, const CharacterControll& hero) const {
    if (!(seen_ & Drag)) return Drag;
    if (hero.lv != 1 || level.Lv_Max < 1) return 0;
    if (!(seen_ & Icons)) return Icons;
    if (!(seen_ & Lanes)) return Lanes;
    return 0;
}

// Whether the player has done what the hint teaches. This is asked whether or not the hint was
// ever on screen, so a player who already steers is not told to.
bool TutorialHints::Met(int hint, const LevelManager&, const CharacterControll& hero) const {
    switch (hint) {
        case Drag: return engine::InputSystem::Get().Find("Joystick").Direction() != engine::Vec2(0.0f);
        case Icons: return hero.HasIcon > 0;
        case Lanes: return hero.TrapControll.Get() != nullptr || hero.lv > 1;
        default: return true;
    }
}

void TutorialHints::LateUpdate() {
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    const CharacterControll* hero = level ? level->Player.Get() : nullptr;
    const int display = game ? game->DataLevel().DisplayLevel() : 0;
    // A hero is found only through a game and a level, so when racing is true all three pointers
    // are set and the code below may use them unchecked.
    const bool racing = hero && level->isStart && level->Result == LevelResult::NotDecided &&
                        static_cast<GameState>(game->GameStateController().GetCurrentState()) == GameState::IN_GAME;
    if (!racing || display < 1 || display > kLastHintLevel) {
        if (showing_) Hide();
        // Forgetting the race makes the next one read the stored hints again, even if it is the
        // same level object.
        race_.Reset();
        return;
    }
    if (race_.Get() != level) {
        race_ = level;
        seen_ = engine::Prefs::GetInt(kSeenKey, 0);
    }
    // A loop, because one frame may finish several hints: a hero at lv 1 who is steering and
    // already holds an icon passes both drag and icons, and lanes comes next. It ends because each
    // pass sets a bit in seen_ and Due returns only unset ones. Each hint is stored as soon as it
    // is done, so leaving mid-race doesn't bring it back.
    for (int hint = Due(*level, *hero); hint && Met(hint, *level, *hero); hint = Due(*level, *hero)) {
        seen_ |= hint;
        engine::Prefs::SetInt(kSeenKey, seen_);
        GameEvents::Emit("hint", {{"name", HintName(hint)}, {"state", "done"}});
    }
    const int due = Due(*level, *hero);
    // Covers all the changes: from nothing to a hint, from one to the next, and from a hint to
    // nothing. Hide runs first, so two panels are never up together.
    if (due != showing_) {
        Hide();
        if (due) Show(due, *level);
    }
    // Repeated every frame, because the hero and the camera move under the hint.
    if (showing_) Place(*level, *hero);
}

void TutorialHints::Show(int hint, const LevelManager& level) {
    // Set before the panel is looked up, so a missing panel doesn't make LateUpdate try to show
    // the hint again every frame.
    showing_ = hint;
    engine::RectTransform* panel = Panel(hint);
    if (!panel) return;
    // Filled before the panel appears, because this also sets the height that Place works with.
    if (hint == Lanes) FillLanes(level);
    if (engine::GameObject* layer = hand.Get()) layer->SetActive(true);
    panel->gameObject().SetActive(true);
    if (engine::RectTransform* moving = handImage_.Get(); hint == Drag && moving) {
        // Hide may have stopped the last swing anywhere, so the hand goes back to its rest height;
        // otherwise the new swing would start from there. The tween loops without end until Hide
        // kills it.
        moving->anchoredPosition.y = 60.0f;
        drag_ = engine::UiTweens::AnchorPosY(*moving, 60.0f + kHandTravel, kHandSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
    GameEvents::Emit("hint", {{"name", HintName(hint)}, {"state", "shown"}});
}

void TutorialHints::Hide() {
    drag_.Kill();
    drag_ = {};
    for (const int hint : {Drag, Icons, Lanes})
        if (engine::RectTransform* panel = Panel(hint)) panel->gameObject().SetActive(false);
    // Reads showing_ to learn whether a hint was up, so showing_ may be cleared only after this.
    if (engine::GameObject* layer = hand.Get(); layer && showing_) layer->SetActive(false);
    showing_ = 0;
}

engine::RectTransform* TutorialHints::Panel(int hint) const {
    switch (hint) {
        case Drag: return dragPanel_.Get();
        case Icons: return iconsPanel_.Get();
        case Lanes: return lanesPanel_.Get();
        default: return nullptr;
    }
}

// Describes the first entry of the level's TrapControlls: one row per lane, each with the kind's
// name and pictures of the forms that can pass it. Without any traps all the rows are hidden.
void TutorialHints::FillLanes(const LevelManager& level) {
    const DataTexture* textures = UiSprites::Textures();
    const DataGame* tuning = level.DataGame.get();
    std::array<const TrapControll*, kMaxLanes> lanes{};
    int count = 0;
    // Dead handles are skipped. Lanes beyond kMaxLanes are dropped before the sorting below, so it
    // is the last in list order that go, not the rightmost.
    if (!level.TrapControlls.empty())
        for (const auto& handle : level.TrapControlls.front().list)
            if (const TrapControll* lane = handle.Get(); lane && count < kMaxLanes) lanes[static_cast<std::size_t>(count++)] = lane;
    // Left to right, as the player sees them.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && lanes[static_cast<std::size_t>(j)]->transform().position().x <
                                     lanes[static_cast<std::size_t>(j - 1)]->transform().position().x;
             --j)
            std::swap(lanes[static_cast<std::size_t>(j)], lanes[static_cast<std::size_t>(j - 1)]);
    for (int i = 0; i < kMaxLanes; ++i) {
        LaneRow& row = rows_[static_cast<std::size_t>(i)];
        engine::GameObject* rowObject = row.row.Get();
        engine::Text* caption = row.caption.Get();
        if (!rowObject || !caption) continue;
        rowObject->SetActive(i < count);
        if (i >= count) continue;
        const typeTrap kind = lanes[static_cast<std::size_t>(i)]->typeTrap;
        caption->text = std::string(LaneCaption(kind));
        const auto k = static_cast<std::size_t>(kind);
        // The kind's number indexes the table. A kind outside it, or a level without tuning data,
        // gives null, and the row then shows its caption without pictures.
        const std::vector<int>* forms = tuning && k < tuning->IdHero_Pass_IdTrap.size() ? &tuning->IdHero_Pass_IdTrap[k] : nullptr;
        for (int f = 0; f < kFormsShown; ++f) {
            engine::Image* picture = row.forms[static_cast<std::size_t>(f)].Get();
            if (!picture) continue;
            // Fills pictures from the left and hides the rest: a kind with two forms uses the
            // first two. Forms beyond kFormsShown are left out.
            const bool has = forms && f < static_cast<int>(forms->size());
            picture->gameObject().SetActive(has);
            if (!has) continue;
            const auto form = static_cast<std::size_t>((*forms)[static_cast<std::size_t>(f)]);
            // A negative id turns into a huge index in the cast, so this one comparison rejects
            // both ends and the picture is left as it was.
            if (textures && form < textures->ListIconSkins.size()) UiSprites::Apply(*picture, textures->ListIconSkins[form]);
        }
    }
    // The added 12 are the 6 unit margin above the rows and as much between them and the footer.
    // Three lanes give 84 + 12 + 198 = 294.
    if (engine::RectTransform* panel = lanesPanel_.Get())
        panel->sizeDelta = engine::Vec2(kLanesWidth, kLanesFooter + 12.0f + kLaneRowHeight * static_cast<float>(count));
}

// The screen's size in canvas units: 1280 × 720 pixels at a scale of 2 make 640 × 360. Without a
// canvas the scale counts as 1.
engine::Vec2 TutorialHints::CanvasSize() const {
    const engine::UiSystem& ui = engine::UiSystem::Get();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactorFor(ui.screenSize()) : 1.0f;
    return ui.screenSize() / scale;
}

// Turns a world point into canvas units from the lower left corner. Without a camera `out` keeps
// the caller's value, so callers put a fallback there first. A point behind the camera is still
// written, and only the result tells it apart.
bool TutorialHints::ToCanvas(const engine::Vec3& world, engine::Vec2& out) const {
    GameManager* game = GameManager::Instance();
    const CameraController* camera = game ? game->MainCamera() : nullptr;
    const engine::Camera* view = camera ? camera->Camera() : nullptr;
    if (!view) return false;
    const engine::Vec3 v = view->WorldToViewportPoint(world);
    out = engine::Vec2(v.x, v.y) * CanvasSize();
    return v.z > 0.0f;
}

void TutorialHints::Place(const LevelManager& level, const CharacterControll& hero) {
    const engine::Vec2 size = CanvasSize();
    // The fallback for the feet, low in the middle of the canvas, used when there is no camera to
    // project with.
    engine::Vec2 feet(size.x * 0.5f, size.y * 0.3f);
    ToCanvas(hero.transform().position(), feet);
    const Box heroBox{feet - kHeroHalfWidth - engine::Vec2(0.0f, kHeroBelow), feet + kHeroHalfWidth + engine::Vec2(0.0f, kHeroAbove)};
    engine::RectTransform* panel = Panel(showing_);
    if (!panel) return;
    const engine::Vec2 half = panel->sizeDelta * 0.5f;
    // Places in order of preference, then beside the hero's four sides; the first clear of the
    // hero is taken.
    constexpr float kGap = 12.0f;
    engine::Vec2 first, second;
    if (showing_ == Drag) {
        first = engine::Vec2(size.x * 0.2f, size.y * 0.32f);
        second = engine::Vec2(size.x * 0.8f, size.y * 0.32f);
    } else if (showing_ == Icons) {
        engine::Vec2 icons(size.x * 0.5f, size.y * 0.6f);
        const MapControll* map = level.MapControlls.empty() ? nullptr : level.MapControlls.front().Get();
        const engine::Transform* grid = map ? map->Parent_Instan_Icon.Get() : nullptr;
        if (grid) ToCanvas(grid->position(), icons);
        // Just above the icons if that is free, otherwise just below them, so the text doesn't
        // cover what it speaks of.
        first = icons + engine::Vec2(0.0f, 90.0f);
        second = icons - engine::Vec2(0.0f, 90.0f);
    } else {
        // Beside the track, where the lanes it speaks of stay in sight; else over it.
        first = engine::Vec2(half.x + kGap, size.y * 0.55f);
        second = engine::Vec2(size.x * 0.5f, size.y - kTopRoom - half.y);
    }
    // The last four keep one coordinate of the first choice and move the other just past the
    // hero's box: above, below, right, left. They follow the hero, so they help when both fixed
    // places are taken.
    const std::array<engine::Vec2, 6> at = {first,
                                            second,
                                            engine::Vec2(first.x, heroBox.max.y + half.y + kGap),
                                            engine::Vec2(first.x, heroBox.min.y - half.y - kGap),
                                            engine::Vec2(heroBox.max.x + half.x + kGap, first.y),
                                            engine::Vec2(heroBox.min.x - half.x - kGap, first.y)};
    // The range for the panel's centre that keeps it on the canvas and out of the top and bottom
    // strips. On a 1280 × 720 canvas the drag panel, 260 × 210, may lie from (130, 215) to (1150,
    // 505). On a canvas too small for that, the upper limit is raised to the lower one, because
    // glm::clamp needs its limits in order.
    const engine::Vec2 low = half + engine::Vec2(0.0f, kBottomRoom), high = glm::max(low, size - half - engine::Vec2(0.0f, kTopRoom));
    // Stays the answer if all the places overlap the hero, so the panel always has a position
    // within the limits.
    engine::Vec2 chosen = glm::clamp(first, low, high);
    for (const engine::Vec2& place : at) {
        // Clamped before the test, since being pushed back inside the limits can move a place onto
        // the hero. With the hero's feet at x = 640 on a 1280 × 720 canvas, the drag panel's first
        // place spans x from 126 to 386, well left of the hero's 580, and is taken at once.
        const engine::Vec2 candidate = glm::clamp(place, low, high);
        if (!Around(candidate, panel->sizeDelta).Overlaps(heroBox)) {
            chosen = candidate;
            break;
        }
    }
    panel->anchoredPosition = chosen;
}
