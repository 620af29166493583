#pragma once

// A floating "bubble" ad service as the registry holds it.
class IBubbleAdManager {
public:
    virtual ~IBubbleAdManager() = default;
};
