/*
 * Fills the panel's tiles with promoted apps picked at random, leaving out those already
 * installed. Start takes the list from `data` if it is there, else from a request when online,
 * else from the cached text or the built-in default. Text from these last three goes through
 * OnLoadAdData, which parses it into `data` and lets HandleData fill the tiles. Reshuffle then
 * calls HandleData again at intervals on the same list, without a new request.
 */
#include "ui/MoreGamePanel.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Wait.h"
#include "engine/storage/Prefs.h"
#include "services/CreativeSource.h"
#include "services/PackageUtils.h"
#include "services/PromotionCache.h"
#include "ui/AppInfoItem.h"

namespace {
constexpr std::string_view kCacheKey = "TamberPromoJsonCache";
constexpr std::string_view kEndpointKey = "CrossPromotionEndpoint";

// Query values: letters, digits and -._~ as they are, the rest percent-encoded.
std::string QueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would give a wrong index
    // into kHex. Encoding goes byte by byte: a space, 0x20, becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
}  // namespace

std::string MoreGamePanel::TamberPromoJsonCache() { return engine::Prefs::GetString(kCacheKey); }
void MoreGamePanel::SetTamberPromoJsonCache(const std::string& text) { engine::Prefs::SetString(kCacheKey, text); }

bool MoreGamePanel::IntenetAvaiable() {
    const PromotionDownloader* downloader = PromotionDownloader::Current();
    return downloader && downloader->IsOnline();
}

std::string MoreGamePanel::EndpointAddress() const {
    // The override comes first, then the stored setting, and Endpoint only when nothing is stored.
    return !endpointOverride.empty() ? endpointOverride : engine::Prefs::GetString(kEndpointKey, Endpoint);
}

std::string MoreGamePanel::RequestUrl() const {
    std::string endpoint = EndpointAddress();
    // An empty result tells Start that there is nothing to request.
    if (endpoint.empty()) return {};
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint + "/api/cross_promotion?PackageName=" + QueryValue(PackageId) + "&Platform=0";
}

void MoreGamePanel::Start() {
    started_ = true;
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    // Hidden until HandleData has an app for them, so that an unfilled tile is not seen.
    for (const engine::Handle<AppInfoItem>& tile : listGames)
        if (AppInfoItem* item = tile.Get()) item->gameObject().SetActive(false);
    if (data) {
        HandleData();
    } else if (const std::string url = RequestUrl(); IntenetAvaiable() && !url.empty()) {
        // Current() is not null here, since IntenetAvaiable has just tested it. The handle guards
        // against an answer that comes after the panel is gone.
        PromotionDownloader::Current()->Get(url, answerLimits,
                                            [self = engine::Handle<MoreGamePanel>(this)](const PromotionDownloader::Result& r) {
                                                if (self) self->OnAnswer(r);
                                            });
    } else {
        const std::string cached = TamberPromoJsonCache();
        OnLoadAdData(cached.empty() ? PromoteDefault : cached);
    }
    // While a request is still running no tile is filled, so the note shows; HandleData updates it
    // once the tiles are.
    ShowEmptyNote();
    reshuffle_ = engine::StartRoutine(*this, Reshuffle());
}

void MoreGamePanel::ShowEmptyNote() {
    bool anyShown = false;
    for (const engine::Handle<AppInfoItem>& tile : listGames)
        if (const AppInfoItem* item = tile.Get()) anyShown = anyShown || item->gameObject().activeSelf();
    if (engine::GameObject* note = objEmpty.Get()) note->SetActive(!anyShown);
}

void MoreGamePanel::OnEnable() {
    // Before Start there is nothing to resume, and the IsRunning test keeps a second loop from
    // running beside the first.
    if (started_ && !engine::IsRunning(reshuffle_)) reshuffle_ = engine::StartRoutine(*this, Reshuffle());
}

void MoreGamePanel::OnAnswer(const PromotionDownloader::Result& result) {
    if (!result.ok) return engine::Log::Warning("MoreGamePanel: the cross-promotion request failed: " + result.error);
    // Only an answer that reads replaces the cached one: a broken answer must not wipe out the
    // last good list.
    if (OnLoadAdData(result.body)) SetTamberPromoJsonCache(result.body);
}

bool MoreGamePanel::OnLoadAdData(const std::string& json) {
    if (json.empty()) return false;
    std::string error;
    std::vector<std::string> dropped;
    std::optional<AppPromotion> answer = AppPromotion::Parse(json, &error, &dropped);
    for (const std::string& why : dropped) engine::Log::Warning("MoreGamePanel: " + why);
    if (!answer) {
        engine::Log::Warning("MoreGamePanel: the cross-promotion answer is ignored: " + error);
        return false;
    }
    // Replaced only after a successful parse, so a bad answer leaves the current list in use.
    data = std::move(answer);
    // Creatives of apps no longer promoted go, and the cache keeps to its size.
    PromotionCache(engine::Prefs::DataFolder()).Prune(data->App);
    HandleData();
    return true;
}

void MoreGamePanel::HandleData() {
    if (!data || data->App.empty()) return;
    const std::vector<std::string> allowed = CreativeSource::AllowedHosts(EndpointAddress(), creativeHosts);
    // These point into data->App, which must not change while the tiles are filled. Erasing from
    // this list leaves the stored one whole for the next shuffle.
    std::vector<const PromotionConfig*> apps;
    for (const PromotionConfig& app : data->App) apps.push_back(&app);
    // Runs from the back, so that erasing an entry does not shift those still to be checked.
    for (std::size_t i = apps.size(); i-- > 0;)
        if (PackageUtils::CheckInstalled(apps[i]->PackageName)) apps.erase(apps.begin() + static_cast<std::ptrdiff_t>(i));
    for (const engine::Handle<AppInfoItem>& tile : listGames) {
        // With 3 apps and 5 tiles, the first three are filled and the other two stay as they were.
        if (apps.empty()) break;
        AppInfoItem* item = tile.Get();
        if (!item) continue;
        const std::size_t pick = static_cast<std::size_t>(engine::Random::Index(static_cast<int>(apps.size())));
        const PromotionConfig info = *apps[pick];
        // Taken out once picked, so that no entry fills two tiles in one pass.
        apps.erase(apps.begin() + static_cast<std::ptrdiff_t>(pick));
        item->packageId = PackageId;
        item->allowedHosts = allowed;
        // Shown after: activating a hidden tile loads what LoadInfo gave it.
        item->LoadInfo(info, type);
        item->gameObject().SetActive(true);
    }
    ShowEmptyNote();
}

engine::Routine MoreGamePanel::Reshuffle() {
    while (true) {
        // Waits first, since Start has already seen to the first fill.
        co_await engine::WaitRealtime(timeToLoadPromo);
        HandleData();
    }
}
