/*
 * Shows a notification as a desktop bubble through libnotify. Show connects on first use and the
 * destructor disconnects only if that succeeded.
 */
#include "platform/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include "engine/core/Log.h"

namespace platform {

LibnotifyNotifier::LibnotifyNotifier(std::string appName, std::string iconName)
    : appName_(std::move(appName)), iconName_(std::move(iconName)) {}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (initialised_) notify_uninit();
}

bool LibnotifyNotifier::Show(const Notification& notification) {
    // Started at the first reminder, so a run that never shows one never touches the bus.
    if (!initialised_) initialised_ = notify_init(appName_.c_str());
    if (!initialised_) {
        engine::Log::Warning("notifications: the desktop's notification service cannot be reached");
        return false;
    }
    NotifyNotification* bubble =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(),
                                iconName_.empty() ? nullptr : iconName_.c_str());
    // Must start as null; libnotify sets it on failure, and the error is then ours to free.
    GError* error = nullptr;
    const bool shown = notify_notification_show(bubble, &error);
    if (error) {
        engine::Log::Warning(std::string("notifications: not shown: ") + error->message);
        g_error_free(error);
    }
    // Gives up our reference to the bubble object, whether or not it was shown.
    g_object_unref(G_OBJECT(bubble));
    return shown;
}

}  // namespace platform
