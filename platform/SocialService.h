#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The social-network SDK: start-up, app activation and deferred app links. The shipped one
// (LocalSocialService) starts at once and has no links.
class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    // `initDone` once the SDK has started (or failed to); `onHideGame(shown)` when the SDK covers
    // the game (false) and gives it back (true).
    virtual void Init(std::function<void()> initDone, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    // `done` gets the deferred app link's URL, empty when there is none.
    virtual void FetchDeferredAppLinkData(std::function<void(const std::string&)> done) = 0;

    // The installed service; the shipped local one when none was installed.
    static SocialService& Current();
    // Replaces the service (tests install scripted fakes); null goes back to the shipped one.
    static void Install(std::unique_ptr<SocialService> service);
};

}  // namespace platform
