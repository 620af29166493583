/*
 * Runs one obstacle piece from start-up to defeat. Start fetches the collider and calls Init,
 * which sets the effects for the piece's kind and then writes and colours the cost label. Each
 * defeat operation makes its own visual change and goes through Defeated, which clears the
 * blocking flag and the cost and hides the label object. The parts are held as handles that are
 * resolved at each use, so an absent one is skipped.
 */
#include "obstacles/EachTrapControll.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "obstacles/CostSign.h"
#include "obstacles/PieceWallControll.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

void Hide(const engine::Handle<engine::ParticleSystem>& fx) {
    if (engine::ParticleSystem* system = fx.Get()) system->gameObject().SetActive(false);
}

void ShowAndPlay(const engine::Handle<engine::ParticleSystem>& fx) {
    if (engine::ParticleSystem* system = fx.Get()) {
        // The object is activated before Play because Hide switches off the whole object, not just
        // the emission.
        system->gameObject().SetActive(true);
        system->Play();
    }
}

}  // namespace

void EachTrapControll::Start() {
    Collider = GetComponent<engine::Collider>();
    Init();
}

void EachTrapControll::Init() {
    Hide(FxHighWall);
    if (typeTrap == ::typeTrap::Water) ShowAndPlay(FxWater);
    else Hide(FxWater);
    if (typeTrap == ::typeTrap::Abyss) ShowAndPlay(FxWind);
    else Hide(FxWind);
    Init_Ui_Tru();
}

void EachTrapControll::Init_Ui_Tru() {
    engine::GameObject* label = Text_Tru.Get();
    // Without a label object the sign's colours are skipped too, since Paint works on the children
    // of this same object.
    if (!label) return;
    // The label object may carry its text on itself or on a child (a sign with its board).
    if (auto* text = label->GetComponentInChildren<engine::TextMesh>(true)) text->SetText("-", Icon_Pass_Trap);
    CostSign::Paint(*label, typeTrap);
}

void EachTrapControll::Defeated() {
    isTrap = false;
    // The text is not rewritten here, so it keeps the old cost; a piece given a new cost needs
    // Init_Ui_Tru to show it.
    Icon_Pass_Trap = 0;
    False_Ui_Tru();
}

void EachTrapControll::PassTrap() { Defeated(); }

void EachTrapControll::False_Water() {
    Show(Water, false);
    Hide(FxWater);
    Defeated();
}

void EachTrapControll::False_Wind() {
    Hide(FxWind);
    // A disabled animator keeps its state: the fan stands still where it was.
    if (engine::Animator* wind = WindAnimation.Get()) wind->SetEnabled(false);
    Defeated();
}

void EachTrapControll::False_High_Wall() {
    if (engine::GameObject* wall = HighWall.Get()) {
        // The callback runs after the 1 s tween, so it captures the handle rather than the raw
        // pointer; Show resolves it again and does nothing if it no longer yields an object.
        engine::Tweens::ScaleY(wall->transform(), 0.0f, 1.0f).OnComplete([wall = HighWall] { Show(wall, false); });
    }
    ShowAndPlay(FxHighWall);
    Defeated();
}

void EachTrapControll::False_Wall() {
    Defeated();
    // This flag is shared with the wall's PieceWall, which stops reacting to anything entering its
    // volume once it is set.
    if (::PieceWallControll* wall = PieceWallControll.Get()) wall->isBrooked = true;
}

void EachTrapControll::False_Ice() {
    Show(Water, false);
    Hide(FxWater);
    Show(Ice, true);
    isIce = true;
    Defeated();
    Show(Water, false);
}

// Hides Ui_Tru, while the text and colours are set through Text_Tru; the two handles are separate
// settings.
void EachTrapControll::False_Ui_Tru() { Show(Ui_Tru, false); }

void EachTrapControll::SetTrigger() {
    if (engine::Collider* volume = Collider.Get()) volume->SetTrigger(false);
}

void EachTrapControll::SetActiveFalse() { gameObject().SetActive(false); }

void EachTrapControll::BotSetActiveFalse() {
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void EachTrapControll::Fx_High_Wall() { ShowAndPlay(FxHighWall); }
