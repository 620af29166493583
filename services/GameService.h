#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// State of the analytics dependency check.
enum class VerifyServices { Verifying = 0, Done = 1, Error = 2 };

// The long-lived object that starts the outside services when the game starts. Analytics and
// the remote configuration read its flags; until the services have started every analytics
// event is dropped and every remote read answers its default.
class GameService : public engine::Component {
public:
    // The live service starter, or null.
    static GameService* Instance() { return instance_.Get(); }

    VerifyServices servicesReady = VerifyServices::Verifying;
    // The analytics and configuration services are usable.
    bool ServicesInitialized = false;
    // A remote-configuration fetch has completed, or starting the services failed.
    bool IsLoadRemoteConfigSucces = false;

    // The social SDK covers or uncovers the game: time stops while it is hidden.
    static void OnHideGame(bool isGameShown);

private:
    // Creation: becomes Instance.
    void Awake() override;
    void OnDestroy() override;

    inline static engine::Handle<GameService> instance_;
};
