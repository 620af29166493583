/*
 * Reports an outgoing address to the event stream, rewrites a store address into a web page when a
 * pattern is set, and passes the result to the installed opener. Open does the reporting and the
 * passing on, ForOpener the rewriting.
 */
#include "services/ExternalLink.h"

#include <cctype>

#include "engine/core/Log.h"
#include "framework/GameEvents.h"
#include "platform/UrlOpener.h"

namespace {

constexpr std::string_view kStoreDetails = "market://details?";

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    for (const unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_') return false;
    return true;
}

// The value of the `id` parameter of a query ("a=1&id=x&b=2"); empty when there is none.
std::string_view IdOf(std::string_view query) {
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // The name must start the pair, so "pid=x" does not match; the first "id" wins, even when
        // its value is empty.
        if (pair.substr(0, 3) == "id=") return pair.substr(3);
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

std::optional<std::string> ExternalLink::ForOpener(std::string_view url) {
    if (storeWebPage_.empty() || url.substr(0, kStoreDetails.size()) != kStoreDetails) return std::string(url);
    const std::string_view id = IdOf(url.substr(kStoreDetails.size()));
    if (!IsPackageId(id)) return std::nullopt;
    std::string page = storeWebPage_;
    // The search goes on behind the inserted id, so each "{id}" of the pattern is replaced once
    // and the loop ends.
    for (std::size_t at = page.find("{id}"); at != std::string::npos; at = page.find("{id}", at + id.size()))
        page.replace(at, 4, id);
    return page;
}

bool ExternalLink::Open(std::string_view url) {
    // Emitted before the opener is looked at, so addresses that are then refused are reported too.
    GameEvents::Emit("open_url", {{"url", url}});
    if (!opener_) return false;
    const std::optional<std::string> address = ForOpener(url);
    if (!address) {
        engine::Log::Warning("ExternalLink: the store address '" + std::string(url) + "' names no package");
        return false;
    }
    return opener_->Open(*address);
}
