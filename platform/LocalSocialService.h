#pragma once
#include <functional>
#include <string>

#include "platform/SocialService.h"

namespace platform {

// Starts at once and knows no app links: what the game needs from a social SDK on a desktop.
class LocalSocialService final : public SocialService {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> initDone, std::function<void(bool)>) override {
        initialized_ = true;
        if (initDone) initDone();
    }
    void ActivateApp() override { ++activations_; }
    void FetchDeferredAppLinkData(std::function<void(const std::string&)> done) override {
        if (done) done(std::string());
    }
    int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace platform
