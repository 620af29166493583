/*
 * Writes a reminder's title and text to the log and always answers true.
 */
#include "platform/LogNotifier.h"

#include "engine/core/Log.h"

namespace platform {

bool LogNotifier::Show(const Notification& notification) {
    engine::Log::Info("notification: " + notification.title + " - " + notification.text);
    return true;
}

}  // namespace platform
