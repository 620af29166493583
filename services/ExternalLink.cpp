/*
 * Emits the event first, then tries the opener; without one, Open returns false.
 */
#include "services/ExternalLink.h"

#include "framework/GameEvents.h"
#include "platform/UrlOpener.h"

bool ExternalLink::Open(std::string_view url) {
    GameEvents::Emit("open_url", {{"url", url}});
    return opener_ && opener_->Open(url);
}
