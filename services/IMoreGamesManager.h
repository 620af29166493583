#pragma once

// A cross-promotion service as the registry holds it.
class IMoreGamesManager {
public:
    virtual ~IMoreGamesManager() = default;
};
