#pragma once
#include "platform/NotificationService.h"

namespace platform {

// Puts a reminder in front of the player now (the desktop's notification bubbles, or the log).
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when nothing could show it.
    virtual bool Show(const Notification& notification) = 0;
};

}  // namespace platform
