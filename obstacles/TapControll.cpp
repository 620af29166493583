/*
 * Turns pointer events on the button into punches of the hero. Awake wires the widget's click,
 * press and release, and the accepted ones end in Tap. The held_ flag decides whether the press or
 * the click makes the punch, and while it is set Update repeats the taps.
 */
#include "obstacles/TapControll.h"

#include "data/PlayerDataManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"

namespace {
const engine::Vec3 kTapPunch(0.3f, 0.3f, 0.0f);
constexpr float kTapPunchSeconds = 0.1f;
constexpr int kTapPunchVibrato = 10;
constexpr float kTapPunchElasticity = 1.0f;
}  // namespace

void TapControll::Awake() {
    engine::GameObject* button = btnTap.Get();
    engine::Button* widget = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!widget) return;
    // The listeners capture `this`, so the component must live as long as the button can fire
    // them.
    widget->onClick.AddListener([this] { Click(); });
    widget->onPointerDown.AddListener([this] { Press(); });
    widget->onPointerUp.AddListener([this] { Release(); });
}

void TapControll::Init() { Text = kCaption; }

void TapControll::Show(bool b) {
    if (engine::GameObject* button = btnTap.Get()) button->SetActive(b);
    // Ends a hold too, so a button shown again does not punch on without a new press.
    if (!b) held_ = false;
}

void TapControll::EnableTap(bool b) {
    interactable = b;
    // The widget is drawn dimmed while it refuses taps.
    engine::GameObject* button = btnTap.Get();
    if (engine::Button* widget = button ? button->GetComponent<engine::Button>() : nullptr) widget->interactable = b;
}

void TapControll::Tap() {
    // Counted even when there is no hero to punch.
    ++tapCount_;
    GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (CharacterControll* hero = level ? level->Player.Get() : nullptr) hero->Tap();
    if (engine::GameObject* button = btnTap.Get())
        engine::Tweens::PunchScale(button->transform(), kTapPunch, kTapPunchSeconds, kTapPunchVibrato,
                                   kTapPunchElasticity);
}

bool TapControll::Clickable() const {
    const engine::GameObject* button = btnTap.Get();
    return button && button->activeInHierarchy() && interactable;
}

void TapControll::Click() {
    // A hold's first punch was already made by Press, so its click is dropped. This needs the
    // click to arrive before Release clears held_.
    if (!held_ && Clickable()) Tap();
}

bool TapControll::HoldToPunch() {
    const GameManager* game = GameManager::Instance();
    const PlayerDataManager* data = game ? game->PlayerDataManager() : nullptr;
    return data && data->GetHoldToPunch();
}

void TapControll::Press() {
    if (!Clickable()) return;
    // The option is read once per press; changing it during a hold counts from the next press.
    held_ = HoldToPunch();
    // The first repeat then comes a full interval after the press's own punch.
    heldFor_ = 0.0f;
    if (held_) Tap();
}

void TapControll::Release() { held_ = false; }

void TapControll::Update() {
    if (engine::Text* shown = caption.Get(); shown && shown->text != Text) shown->text = Text;
    if (!held_) return;
    heldFor_ += engine::Time::deltaTime;
    // A long frame catches up: 0.10 s stored plus a 0.25 s frame makes 0.35 s, which gives two
    // taps and leaves 0.05 s.
    while (heldFor_ >= kQuickTapSeconds) {
        heldFor_ -= kQuickTapSeconds;
        // The interval is used up even when the tap is refused, so no burst of taps builds up
        // behind a disabled button.
        if (Clickable()) Tap();
    }
}
