#include "ui/WaitingCanvas.h"

#include "engine/ui/Modal.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

void WaitingCanvas::OnAwake() {
    if (isDestroy) return;
    // Placed hidden, the overlay is not found by a search: it records itself.
    SetInstance(this);
    engine::Modal::Mark(gameObject());
    if (!isShow) gameObject().SetActive(false);
}

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction, float timeout) {
    isShow = true;
    engine::StopRoutine(timeOutDisposable);
    if (engine::Text* label = text.Get()) label->text = txt;
    gameObject().SetActive(true);
    timeOutDisposable = engine::StartRoutine(*this, TimeOut(std::move(timeoutAction), timeout));
}

engine::Routine WaitingCanvas::TimeOut(std::function<void()> timeoutAction, float timeout) {
    co_await engine::Wait(timeout);
    Hide();
    if (timeoutAction) timeoutAction();
}

void WaitingCanvas::Hide() {
    if (gameObject().IsDestroying()) return;
    // Deactivating stops the time-out routine too; stop it first so it is not left pending.
    engine::StopRoutine(timeOutDisposable);
    timeOutDisposable = {};
    gameObject().SetActive(false);
    isShow = false;
}
