/*
 * Turns the text of a cross-promotion answer into an AppPromotion in stages: a size check on the
 * raw text, a typed read of its fields through FieldDocument, then limits on the app list. A
 * failed check or read ends the parse with nullopt and a reason, while an app with an unusable
 * package name is just dropped and the rest are kept.
 */
#include "services/AppPromotion.h"

#include <cmath>

#include "engine/content/FieldDocument.h"
#include "services/PromotionCache.h"

namespace {

// JSON numbers are doubles: a whole number within what a double holds exactly.
void ReadInt64(const engine::FieldReader& r, std::string_view key, std::int64_t& out) {
    double value = 0.0;
    // The bounds are 2^53 either way. They also keep the cast below defined, since a double
    // outside the int64 range has no valid conversion.
    if (!r.Get(key, value, engine::Between(-9007199254740992.0, 9007199254740992.0))) return;
    if (std::trunc(value) != value) return r.Fail(key, "must be a whole number");
    out = static_cast<std::int64_t>(value);
}

void ReadApp(PromotionConfig& c, const engine::FieldReader& r) {
    READ_FIELDS(r, c, Version, Id, PackageName, Name, Description, Icon, Bonus, Url, Creative, Type);
    READ_FIELD(r, c, Platform, ReadInt64);
}

}  // namespace

std::optional<AppPromotion> AppPromotion::Parse(std::string_view text, std::string* error,
                                                std::vector<std::string>* dropped) {
    const auto fail = [error](std::string why) -> std::optional<AppPromotion> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxAnswerBytes)
        return fail("the answer is " + std::to_string(text.size()) + " bytes long, more than " +
                    std::to_string(kMaxAnswerBytes));
    AppPromotion answer;
    engine::FieldDocument document("cross-promotion answer", text, {.keepUnknown = true});
    const bool read = document.Read([&](const engine::FieldReader& r) {
        READ_FIELDS(r, answer, PackageName, Name, Description, Icon, Bonus, Url);
        READ_FIELD(r, answer, Platform, ReadInt64);
        READ_FIELD(r, answer, App, ReadApp);
    });
    if (!read) return fail(document.error().ToString());
    // Counted before the filter below, so 65 listed apps refuse the answer even if some would have
    // been dropped.
    if (answer.App.size() > kMaxApps)
        return fail("the answer lists " + std::to_string(answer.App.size()) + " apps, more than " +
                    std::to_string(kMaxApps));
    std::erase_if(answer.App, [dropped](const PromotionConfig& app) {
        if (PromotionCache::IsSafeName(app.PackageName)) return false;
        if (dropped) dropped->push_back("an app's package name cannot name a cache file: \"" + app.PackageName + "\"");
        return true;
    });
    return answer;
}
