#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

// The overlay shown while a rewarded video is being fetched: blocks the screens behind it
// and goes away by itself after a time-out.
class WaitingCanvas : public Singleton<WaitingCanvas> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};

    bool isShow = false;
    engine::Handle<engine::Text> text;

    // Shows the overlay with `txt`; after `timeout` seconds (scaled) it hides itself, then
    // runs timeoutAction (when given). A new Show drops the pending time-out.
    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    void Hide();

protected:
    // Creation: becomes the instance; placed shown, it starts hidden.
    void OnAwake() override;

private:
    engine::Routine TimeOut(std::function<void()> timeoutAction, float timeout);

    engine::RoutineHandle timeOutDisposable;
};
