#include "platform/HouseAdNetwork.h"

namespace platform {
namespace {
// Error code of a show with nothing ready, as mediation SDKs report it.
constexpr int kNotReadyErrorCode = -24;
// Room for the longest unit id or placement name, so showing and pumping never allocate.
constexpr std::size_t kNameCapacity = 64;
}  // namespace

HouseAdNetwork::HouseAdNetwork(Settings settings) : settings_(settings) {
    showingPlacement_.reserve(kNameCapacity);
    callbackId_.reserve(kNameCapacity);
}

void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    // Every caller hears back at the next pump, as from a real SDK: a later caller too (a new
    // game's ad controller on the same network), which then sets its own ad events.
    initPending_ = true;
    onInitialized_ = std::move(onInitialized);
}

// A unit's format is fixed when its id is first seen; later calls with the same id do not change
// it. Use the returned reference only until another unit is added, since that can move the units.
HouseAdNetwork::Unit& HouseAdNetwork::FindOrAdd(std::string_view unitId, bool rewarded) {
    for (Unit& unit : units_)
        if (unit.id == unitId) return unit;
    units_.push_back(Unit{std::string(unitId)});
    units_.back().rewarded = rewarded;
    return units_.back();
}

const HouseAdNetwork::Unit* HouseAdNetwork::Find(std::string_view unitId) const {
    for (const Unit& unit : units_)
        if (unit.id == unitId) return &unit;
    return nullptr;
}

void HouseAdNetwork::Load(std::string_view unitId, bool rewarded) {
    // Counts every request, including those ignored below.
    ++loadRequests_;
    Unit& unit = FindOrAdd(unitId, rewarded);
    // A load while one is pending, ready or showing changes nothing, as with a real SDK.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    // Even with a load time of 0 the result waits for the next Pump.
    unit.remaining = settings_.loadSeconds;
}

bool HouseAdNetwork::IsReady(std::string_view unitId) const {
    const Unit* unit = Find(unitId);
    return unit && unit->state == UnitState::Ready;
}

void HouseAdNetwork::Show(std::string_view unitId, bool rewarded, std::string_view placement) {
    Unit& unit = FindOrAdd(unitId, rewarded);
    if (unit.state != UnitState::Ready) {
        // A flag, not a count: several failed shows before the next Pump give one failure event.
        // The state is left alone, so a pending load goes on.
        unit.displayFailed = true;
        return;
    }
    unit.state = UnitState::Showing;
    // Loading and showing share this countdown, as a unit is in one state at a time.
    unit.remaining = settings_.showSeconds;
    showingPlacement_ = placement;
    if (unit.rewarded) {
        ++rewardedShown_;
        if (rewardedEvents_.onDisplayed) rewardedEvents_.onDisplayed(CallbackId(unit));
    } else {
        ++interstitialsShown_;
    }
}

void HouseAdNetwork::LoadInterstitial(std::string_view unitId) { Load(unitId, false); }
bool HouseAdNetwork::IsInterstitialReady(std::string_view unitId) const { return IsReady(unitId); }
void HouseAdNetwork::ShowInterstitial(std::string_view unitId, std::string_view placement) {
    Show(unitId, false, placement);
}

void HouseAdNetwork::LoadRewarded(std::string_view unitId) { Load(unitId, true); }
bool HouseAdNetwork::IsRewardedReady(std::string_view unitId) const { return IsReady(unitId); }
void HouseAdNetwork::ShowRewarded(std::string_view unitId, std::string_view placement) {
    Show(unitId, true, placement);
}

void HouseAdNetwork::CreateBanner(std::string_view, unsigned backgroundRgba) {
    bannerCreated_ = true;
    bannerVisible_ = false;
    bannerBackground_ = backgroundRgba;
}

void HouseAdNetwork::ShowBanner(std::string_view) {
    // Showing before creation is ignored, not remembered.
    if (bannerCreated_) bannerVisible_ = true;
}

void HouseAdNetwork::HideBanner(std::string_view) { bannerVisible_ = false; }

void HouseAdNetwork::CreateMRec(std::string_view) {
    mrecCreated_ = true;
    mrecVisible_ = false;
}

void HouseAdNetwork::ShowMRec(std::string_view) {
    if (mrecCreated_) mrecVisible_ = true;
}

void HouseAdNetwork::HideMRec(std::string_view) { mrecVisible_ = false; }

// The first unit found showing answers. A result of 0 can mean that nothing is showing or that the
// ad is about to close.
float HouseAdNetwork::showingRemaining() const {
    for (const Unit& unit : units_)
        if (unit.state == UnitState::Showing) return unit.remaining > 0.0f ? unit.remaining : 0.0f;
    return 0.0f;
}

bool HouseAdNetwork::showingRewarded() const {
    for (const Unit& unit : units_)
        if (unit.state == UnitState::Showing) return unit.rewarded;
    return false;
}

void HouseAdNetwork::CloseShowing() {
    for (Unit& unit : units_) {
        if (unit.state != UnitState::Showing) continue;
        // Has to be worked out before the countdown is cleared: time still left means no reward.
        // The next Pump then finds the countdown at 0 and delivers the closing.
        unit.closedEarly = unit.remaining > 0.0f;
        unit.remaining = 0.0f;
    }
}

// The callbacks share this one buffer, so the text holds only until the next CallbackId call; a
// listener that keeps an id must copy it.
const std::string& HouseAdNetwork::CallbackId(const Unit& unit) {
    callbackId_.assign(unit.id);
    return callbackId_;
}

void HouseAdNetwork::Pump(float unscaledSeconds) {
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        if (onInitialized_) onInitialized_();
    }
    // By index: a callback may load another unit, which can grow the list (so the unit's id
    // is copied before a callback runs, into a buffer kept between pumps).
    for (std::size_t i = 0; i < units_.size(); ++i) {
        Unit& unit = units_[i];
        if (unit.displayFailed) {
            unit.displayFailed = false;
            const auto& failed = unit.rewarded ? rewardedEvents_.onDisplayFailed : interstitialEvents_.onDisplayFailed;
            if (failed) failed(CallbackId(unit), kNotReadyErrorCode);
            continue;
        }
        if (unit.state != UnitState::Loading && unit.state != UnitState::Showing) continue;
        unit.remaining -= unscaledSeconds;
        if (unit.remaining > 0.0f) continue;
        Deliver(i);
    }
}

// Takes an index because a callback can move the units, which would leave a reference passed in
// dangling.
void HouseAdNetwork::Deliver(std::size_t index) {
    Unit& unit = units_[index];
    const bool rewarded = unit.rewarded;
    if (unit.state == UnitState::Showing) {
        // Idle before any callback runs, so a listener can ask for the next ad straight away.
        unit.state = UnitState::Idle;
        showingPlacement_.clear();
        // Copied and reset before the callbacks, so an early close does not carry over to the
        // unit's next show.
        const bool earned = !unit.closedEarly;
        unit.closedEarly = false;
        if (rewarded) {
            // The reward goes out before onHidden, so by the time the ad is reported hidden the
            // listener knows whether it was earned.
            if (earned && rewardedEvents_.onReceivedReward) rewardedEvents_.onReceivedReward(CallbackId(unit), "coins", 1);
            // The reward's callback may have grown the list: find the unit again.
            if (rewardedEvents_.onHidden) rewardedEvents_.onHidden(CallbackId(units_[index]));
        } else if (interstitialEvents_.onHidden) {
            interstitialEvents_.onHidden(CallbackId(unit));
        }
    } else if (settings_.fill && settings_.online) {
        // Set before onLoaded, so the listener can show the ad from inside the callback.
        unit.state = UnitState::Ready;
        const auto& loaded = rewarded ? rewardedEvents_.onLoaded : interstitialEvents_.onLoaded;
        if (loaded) loaded(CallbackId(unit));
    } else {
        // Back to idle, so the same unit can be loaded again, even from the failure callback.
        unit.state = UnitState::Idle;
        const auto& failed = rewarded ? rewardedEvents_.onLoadFailed : interstitialEvents_.onLoadFailed;
        // Being offline and having no fill both report this one code.
        if (failed) failed(CallbackId(unit), settings_.noFillErrorCode);
    }
}

}  // namespace platform
