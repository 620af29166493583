// In the browser the reminders are the page's notifications, shown only where the player has
// allowed them (the page asks once, at the player's first tap); otherwise nothing shows.
#include "platform/LibnotifyNotifier.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, iconrush_show_notification, (const char* title, const char* text), {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    try {
        new Notification(UTF8ToString(title), {body: UTF8ToString(text)});
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace platform {

LibnotifyNotifier::LibnotifyNotifier(std::string appName, std::string iconName)
    : appName_(std::move(appName)), iconName_(std::move(iconName)) {}

LibnotifyNotifier::~LibnotifyNotifier() = default;

bool LibnotifyNotifier::Show(const Notification& notification) {
    return iconrush_show_notification(notification.title.c_str(), notification.text.c_str()) != 0;
}

}  // namespace platform
