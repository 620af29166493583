#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

// Base of every full screen and popup: shown and hidden, never rebuilt. A shown screen's
// object is active; hiding deactivates it (or destroys it, when so configured).
class UICanvas : public engine::Component {
public:
    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    // Bring the screen to the front (last among its siblings) when it is shown.
    bool isAutoSetSortingLayer = true;

    // Shows or hides the screen; each change consumes at most one pending open or close
    // callback. isHideMain is not used here; screens that override Show call this first.
    virtual void Show(bool isShown, bool isHideMain);
    // Closes the screen.
    virtual void OnBackPressed();
    // Push a callback run by the next show (open) or hide (close), last pushed first; an
    // empty callback is ignored.
    void SetActionOpen(std::function<void()> callback);
    void SetActionClose(std::function<void()> callback);

    bool IsShow() const { return isShow; }

protected:
    // Creation: the screen starts shown exactly when it is placed active; a popup marks itself
    // modal, so while it is the front-most one it is drawn over everything and takes all input.
    void Awake() override;
    // Whether the screen is a popup (most are). The screens of the game's flow (the lobby, the
    // result screens) say no: they come up below any popup already open.
    virtual bool IsPopup() const { return true; }

    bool isShow = false;

private:
    void BringToFront();

    std::vector<std::function<void()>> _actionOpen;
    std::vector<std::function<void()>> _actionClose;
};
