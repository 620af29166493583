#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of callbacks raised together (a multicast event). Subscribing returns an id that
// unsubscribes. Raising calls the callbacks present when the raise began, in subscription
// order; one unsubscribed during the raise is not called after that, one subscribed during
// the raise is first called on the next raise. Copies start with no subscribers: listeners
// belong to the object they subscribed on.
template <class... Args>
class MulticastAction {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;  // 0 is never issued

    MulticastAction() = default;
    MulticastAction(const MulticastAction&) {}
    MulticastAction& operator=(const MulticastAction&) { return *this; }
    ~MulticastAction() = default;

    // An empty callback subscribes nothing and returns 0.
    Id Subscribe(Callback callback) {
        if (!callback) return 0;
        const Id id = nextId_++;
        entries_.push_back({id, std::make_shared<const Callback>(std::move(callback))});
        return id;
    }

    // False when the id is not (or no longer) subscribed.
    bool Unsubscribe(Id id) {
        if (id == 0) return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id != id) continue;
            if (raising_ > 0) {
                // The raise in progress walks by index: leave a hole and close it afterwards.
                entries_[i].id = 0;
                entries_[i].callback.reset();
                holes_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    bool HasSubscribers() const { return Count() > 0; }

    int Count() const {
        int count = 0;
        for (const Entry& entry : entries_)
            if (entry.id != 0) ++count;
        return count;
    }

    void Invoke(Args... args) {
        RaiseScope scope(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Hold the callback: it may unsubscribe itself or subscribe others (which can move
            // the list) while it runs.
            const std::shared_ptr<const Callback> callback = entries_[i].callback;
            if (callback) (*callback)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<const Callback> callback;
    };

    class RaiseScope {
    public:
        explicit RaiseScope(MulticastAction& action) : action_(action) { ++action_.raising_; }
        ~RaiseScope() {
            if (--action_.raising_ == 0 && action_.holes_) {
                std::erase_if(action_.entries_, [](const Entry& entry) { return entry.id == 0; });
                action_.holes_ = false;
            }
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        MulticastAction& action_;
    };

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
    bool holes_ = false;
};
