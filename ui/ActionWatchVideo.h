#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "services/RewardAdStatus.h"

// The two ways the reward screens ask for a rewarded video.
//
// Retrying (shop cells, the wheel, the lobby's gift box): a try on the first frame, then every
// half second of frame time for two seconds; "No Internet!" at once when offline, "No Video!"
// once when nothing came. The waiting overlay shows meanwhile.
engine::Routine ActionWatchVideo(std::function<void(int)> onRewarded, std::string placement);
// Shows the waiting overlay (no text, 15 s time-out) and starts ActionWatchVideo on `owner`,
// so it stops with the owner's object.
engine::RoutineHandle StartWatchVideo(engine::Component& owner, std::string placement,
                                      std::function<void(int)> onRewarded);

// Direct (revive, the end-of-level gold, chest keys, the reward popup): one request with the
// failure analytics; "No Video!" or "No Internet!" when nothing could be shown.
RewardAdStatus ShowAdsRewardOnce(std::string_view placement, std::function<void(int)> onRewarded);
