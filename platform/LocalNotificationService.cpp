/*
 * Keeps the planned reminders in a list and writes that list as one JSON text to the preference
 * store after each change. Calls that need the list go through EnsureLoaded, which reads the text
 * once and refuses while the store is closed. Loading and saving both end by working out nextDue_,
 * which Pump compares with the time before it does anything else. Open settles what fell due
 * earlier without showing it, so it has to come before other calls that load the schedule, or Pump
 * would show those old reminders. Channels live in memory only and must be registered in each run
 * before Send.
 */
#include "platform/LocalNotificationService.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace platform {
namespace {
using Clock = std::chrono::system_clock;

// Drops the part below a second: a reminder set for 100.9 s after 1970 is stored and read back as
// 100.
long long ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

Clock::time_point FromSeconds(long long s) { return Clock::time_point(std::chrono::seconds(s)); }

// Ids stay far from the int's end, so the next id is always one more; fire times within what
// the clock holds (it counts nanoseconds: about 292 years either side of 1970).
constexpr long long kMaxId = 1000000000;
constexpr long long kMaxSeconds = 1LL << 33;

// A stored whole number within [low, high]; anything else makes the schedule unreadable.
long long WholeNumber(const nlohmann::json& value, const char* what, long long low, long long high) {
    if (!value.is_number_integer()) throw std::runtime_error(std::string(what) + " is not a whole number");
    // An unsigned beyond long long reads as negative here and fails the range test below.
    const long long number = value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high)
                                 ? low - 1
                                 : value.get<long long>();
    // Both ends are allowed. An id is read with 1 to 999999999, so 0 and 1000000000 both throw,
    // and an id that passes fits an int.
    if (number < low || number > high) throw std::runtime_error(std::string(what) + " is out of range");
    return number;
}
}  // namespace

LocalNotificationService::LocalNotificationService(std::unique_ptr<DesktopNotifier> notifier)
    : notifier_(std::move(notifier)) {}

bool LocalNotificationService::EnsureLoaded() {
    if (!engine::Prefs::IsOpen()) {
        loaded_ = false;
        return false;
    }
    if (loaded_) return true;
    // Set before the reading, so a damaged text is parsed and warned about once, not at each call.
    loaded_ = true;
    entries_.clear();
    nextId_ = 1;
    const std::string stored = engine::Prefs::GetString(kScheduleKey, "");
    if (!stored.empty()) {
        // A damaged schedule is dropped with a warning: reminders are not worth a failed start.
        try {
            nlohmann::json doc;
            std::string why;
            if (!engine::JsonReader::Parse(stored, doc, why)) throw std::runtime_error(why);
            // Read before the items: when an item fails, the catch clears the list but keeps this
            // number, so ids given out earlier stay unused.
            nextId_ = static_cast<int>(WholeNumber(doc.at("nextId"), "nextId", -kMaxId, kMaxId));
            nextId_ = std::max(1, nextId_);
            for (const nlohmann::json& item : doc.at("items")) {
                Entry e;
                e.id = static_cast<int>(WholeNumber(item.at("id"), "an id", 1, kMaxId - 1));
                e.channel = item.at("channel").get<std::string>();
                e.notification.title = item.at("title").get<std::string>();
                e.notification.text = item.at("text").get<std::string>();
                e.notification.smallIcon = item.value("smallIcon", "");
                e.notification.largeIcon = item.value("largeIcon", "");
                e.notification.fireTime = FromSeconds(WholeNumber(item.at("fire"), "a fire time", -kMaxSeconds, kMaxSeconds));
                e.delivered = item.at("delivered").get<bool>();
                // Covers a stored counter that lags behind its items: nextId 3 with an item of id
                // 7 gives 8.
                nextId_ = std::max(nextId_, e.id + 1);
                entries_.push_back(std::move(e));
            }
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("notifications: the stored schedule does not read (") + error.what() +
                                 "); starting with none");
            // All or nothing: the items read before the bad one go too.
            entries_.clear();
        }
    }
    NoteNextDue();
    return true;
}

void LocalNotificationService::Save() {
    nlohmann::json items = nlohmann::json::array();
    for (const Entry& e : entries_)
        items.push_back({{"id", e.id},
                         {"channel", e.channel},
                         {"title", e.notification.title},
                         {"text", e.notification.text},
                         {"smallIcon", e.notification.smallIcon},
                         {"largeIcon", e.notification.largeIcon},
                         {"fire", ToSeconds(e.notification.fireTime)},
                         {"delivered", e.delivered}});
    engine::Prefs::SetString(kScheduleKey, nlohmann::json{{"nextId", nextId_}, {"items", items}}.dump());
    NoteNextDue();
}

// Delivered entries do not count, and nextDue_ stays empty when nothing waits. It has to run after
// each change to entries_, or Pump would sleep past a reminder.
void LocalNotificationService::NoteNextDue() {
    nextDue_.reset();
    for (const Entry& e : entries_)
        if (!e.delivered && (!nextDue_ || e.notification.fireTime < *nextDue_)) nextDue_ = e.notification.fireTime;
}

// The pointer goes into entries_, so it holds only until the vector grows or shrinks.
LocalNotificationService::Entry* LocalNotificationService::Find(int id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const std::vector<LocalNotificationService::Entry>& LocalNotificationService::entries() {
    EnsureLoaded();
    return entries_;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    channels_.insert_or_assign(channel.id, channel);
}

NotificationStatus LocalNotificationService::Status(int id) {
    if (!EnsureLoaded()) return NotificationStatus::Unavailable;
    const Entry* e = Find(id);
    if (!e) return NotificationStatus::Unknown;
    return e->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// Answers the new id, or 0 when the store is closed or the channel is not registered; ids start at
// 1, so 0 names no reminder.
int LocalNotificationService::Send(const Notification& notification, std::string_view channel) {
    if (!EnsureLoaded()) return 0;
    if (!channels_.count(channel)) {
        engine::Log::Warning("notifications: no channel '" + std::string(channel) + "' is registered");
        return 0;
    }
    Entry e;
    // The raised counter is saved along with the entry, so cancelling does not free a number:
    // after 5 is sent and cancelled, the next is 6.
    e.id = nextId_++;
    e.channel = std::string(channel);
    e.notification = notification;
    entries_.push_back(std::move(e));
    Save();
    return entries_.back().id;
}

void LocalNotificationService::Update(int id, const Notification& notification, std::string_view channel) {
    if (!EnsureLoaded()) return;
    Entry* e = Find(id);
    if (!e || e->delivered) {
        engine::Log::Warning("notifications: no scheduled reminder " + std::to_string(id) + " to update");
        return;
    }
    e->channel = std::string(channel);
    e->notification = notification;
    Save();
}

void LocalNotificationService::Cancel(int id) {
    if (!EnsureLoaded()) return;
    const auto before = entries_.size();
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Save();
}

void LocalNotificationService::Open(Clock::time_point now) {
    // Forces a fresh read, even when an earlier call has already loaded the schedule.
    loaded_ = false;
    if (!EnsureLoaded()) return;
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.delivered || e.notification.fireTime > now) continue;
        e.delivered = true;
        changed = true;
    }
    if (changed) Save();
}

void LocalNotificationService::Pump(Clock::time_point now) {
    if (!nextDue_ || *nextDue_ > now || !EnsureLoaded()) return;
    for (Entry& e : entries_) {
        if (e.delivered || e.notification.fireTime > now) continue;
        // Marked whatever Show answers, and without a notifier too, so a failed bubble is not
        // tried again at the next frame.
        e.delivered = true;
        if (notifier_) notifier_->Show(e.notification);
    }
    Save();
}

}  // namespace platform
