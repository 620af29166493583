/*
 * Moves a screen between shown and hidden, doing the full work only when the state changes;
 * showing an already shown screen at most brings it to the front.
 */
#include "ui/UICanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GameEvents.h"

void UICanvas::Awake() {
    // Awake of a screen placed hidden runs inside its first Show, which has already set isShow.
    isShow = isShow || gameObject().activeSelf();
}

void UICanvas::BringToFront() {
    engine::Transform& self = transform();
    if (self.parent()) self.SetSiblingIndex(self.parent()->childCount() - 1);
}

void UICanvas::Show(bool isShown, bool) {
    if (isShow == isShown) {
        if (isShown && isAutoSetSortingLayer) BringToFront();
        return;
    }
    isShow = isShown;
    if (isShown) {
        if (isAutoSetSortingLayer) BringToFront();
        gameObject().SetActive(true);
        GameEvents::Emit("screen", {{"name", gameObject().name()}, {"state", "opened"}});
        if (!_actionOpen.empty()) {
            // Taken off the stack before it runs, so the callback may push another or call Show
            // again without running itself twice.
            auto callback = std::move(_actionOpen.back());
            _actionOpen.pop_back();
            callback();
        }
        return;
    }
    // Close callbacks and the event run while the object is still active and not yet destroyed.
    if (!_actionClose.empty()) {
        auto callback = std::move(_actionClose.back());
        _actionClose.pop_back();
        callback();
    }
    GameEvents::Emit("screen", {{"name", gameObject().name()}, {"state", "closed"}});
    // Disabling wins over destroying, so isDestroyWhenClosed takes effect only with
    // isDisableWhenClosed false.
    if (isDisableWhenClosed) gameObject().SetActive(false);
    else if (isDestroyWhenClosed) engine::Engine::Get().Destroy(gameObject());
    else gameObject().SetActive(false);
}

void UICanvas::OnBackPressed() { Show(false, true); }

void UICanvas::SetActionOpen(std::function<void()> callback) {
    if (callback) _actionOpen.push_back(std::move(callback));
}

void UICanvas::SetActionClose(std::function<void()> callback) {
    if (callback) _actionClose.push_back(std::move(callback));
}
