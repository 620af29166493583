#pragma once
#include <chrono>
#include <string>

#include "engine/routine/Routine.h"
#include "framework/Singleton.h"

// State of the analytics dependency check.
enum class VerifyServices { Verifying = 0, Done = 1, Error = 2 };

// The long-lived object that starts the outside services when the game starts: the social
// SDK, then the analytics and remote-configuration services once their dependency check says
// they can run. Analytics and the remote configuration read its flags; until the services have
// started every analytics event is dropped and every remote read answers its default.
class GameService : public Singleton<GameService> {
public:
    static constexpr SingletonAttribute singletonAttribute{"GameService", true};
    static constexpr std::chrono::minutes kSessionTimeout{30};

    VerifyServices servicesReady = VerifyServices::Verifying;
    // The analytics and configuration services are usable.
    bool ServicesInitialized = false;
    // A remote-configuration fetch has completed, or starting the services failed.
    bool IsLoadRemoteConfigSucces = false;

    // Social SDK: activates the app, starting the SDK first when needed.
    void InitSocial();
    void InitCallback();
    // The SDK covers the game (false) or gives it back (true): the game pauses meanwhile.
    void OnHideGame(bool isGameShown);
    void DeepLinkCallback(const std::string& url);

    // Starts the dependency check, then InitServices.
    void InitData();
    // Waits frame by frame for the dependency check; starts the services when it passed.
    engine::Routine InitServices();
    // Services up: the remote configuration's start and fetch, collection, user properties,
    // the session time-out. Anything that throws turns the services off for the run.
    void InitializeServices();

private:
    // Creation: InitSocial, then InitData.
    void OnAwake() override;
};
