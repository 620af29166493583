#pragma once
#include "platform/DesktopNotifier.h"

namespace platform {

// Headless runs: a reminder is a line in the log.
class LogNotifier final : public DesktopNotifier {
public:
    bool Show(const Notification& notification) override;
};

}  // namespace platform
