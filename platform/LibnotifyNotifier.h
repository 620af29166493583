#pragma once
#include <string>

#include "platform/DesktopNotifier.h"

namespace platform {

// The desktop's notification bubbles through libnotify (the freedesktop.org notification
// service on the session bus). Without a session bus or a notification daemon Show logs a
// warning and answers false; the game goes on.
class LibnotifyNotifier final : public DesktopNotifier {
public:
    // `appName` names the sender; `iconName` is a themed icon name or a picture's path.
    LibnotifyNotifier(std::string appName, std::string iconName);
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    bool Show(const Notification& notification) override;

private:
    std::string appName_;
    std::string iconName_;
    bool initialised_ = false;
};

}  // namespace platform
