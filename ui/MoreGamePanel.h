#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "services/AppPromotion.h"
#include "services/PromotionDownloader.h"
#include "services/TypeMoreGamePanel.h"
#include "ui/UICanvasPopup.h"

class AppInfoItem;

// The cross-promotion panel: a few tiles advertising the publisher's other apps, chosen at
// random among those not installed. The list is fetched once a run from the configured
// endpoint, kept in the preferences for offline use, and reshuffled every timeToLoadPromo
// seconds while the panel shows. Opened from the lobby.
class MoreGamePanel : public UICanvasPopup {
public:
    std::vector<engine::Handle<AppInfoItem>> listGames;
    // Says there is nothing to show yet while no tile is filled.
    engine::Handle<engine::GameObject> objEmpty;
    // The answer of this run, shared by every panel.
    inline static std::optional<AppPromotion> data;
    // Shown when nothing is cached and there is no network.
    std::string PromoteDefault;
    TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
    // Real-time seconds between two reshuffles.
    float timeToLoadPromo = 15.0f;
    // Settings: the endpoint ("http://host:port"; the saved data's "CrossPromotionEndpoint"
    // overrides it, and endpointOverride both) and the game's package id sent to it and
    // appended to store links.
    std::string Endpoint;
    std::string PackageId;
    // Hosts creatives may be downloaded from besides the endpoint's own ("host" for its http
    // and https ports, or "host:port"). An answer's creative anywhere else is not fetched.
    std::vector<std::string> creativeHosts;
    // The run's endpoint (--promo-url), empty for none.
    inline static std::string endpointOverride;
    // The answer may be this long and take this long; past that it is cut off and ignored.
    PromotionDownloader::Limits answerLimits{AppPromotion::kMaxAnswerBytes, 10000};

    // The cached answer text ("TamberPromoJsonCache").
    static std::string TamberPromoJsonCache();
    static void SetTamberPromoJsonCache(const std::string& text);

    // Reads an answer and shows it; an empty text is ignored, one that does not read is
    // reported and changes nothing. True when it was taken.
    bool OnLoadAdData(const std::string& json);
    // Fills the tiles with apps drawn at random among those not installed.
    void HandleData();
    // The device has a network connection.
    static bool IntenetAvaiable();
    void OnClickBack() {}
    // The request's address, "" without an endpoint.
    std::string RequestUrl() const;
    // The endpoint in use (override, saved setting, or the scene's).
    std::string EndpointAddress() const;

private:
    // Start (first shown): the tiles hidden, the answer fetched, cached or read from the cache.
    void Start() override;
    // OnEnable: the reshuffle timer runs while the panel shows.
    void OnEnable() override;

    void OnAnswer(const PromotionDownloader::Result& result);
    // The empty note shows exactly while every tile is hidden.
    void ShowEmptyNote();
    engine::Routine Reshuffle();

    engine::RoutineHandle reshuffle_;
    bool started_ = false;
};
