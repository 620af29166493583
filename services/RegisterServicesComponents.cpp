/*
 * Links the names of service components in content documents to their types and to the functions
 * that fill their fields. A reader callback receives the component and a FieldReader over its
 * settings, copies the fields and reports unusable values through Fail. NotificationManager is the
 * exception: its data comes from the loaded catalogues, so it depends on what was loaded before
 * it.
 */
#include "services/RegisterServicesComponents.h"

#include <string>
#include <vector>

#include "data/GameContent.h"
#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "services/AdManager.h"
#include "services/GameService.h"
#include "services/IapController.h"
#include "services/MaxMediationController.h"
#include "services/NotificationManager.h"
#include "services/StorePageLinks.h"

namespace {
// "TypeAdsUse": ["Inter", "Banner", "Reward"]
void ReadFormats(MaxMediationController& c, const engine::FieldReader& r) {
    std::vector<std::string> names;
    if (!r.Get("TypeAdsUse", names)) return;
    // The named formats are combined as bits, so order and repeats make no difference; an empty
    // list gives 0.
    std::uint32_t flags = 0;
    for (const std::string& name : names) {
        if (name == "Inter") flags |= static_cast<std::uint32_t>(TypeAdsMax::Inter);
        else if (name == "Banner") flags |= static_cast<std::uint32_t>(TypeAdsMax::Banner);
        else if (name == "Reward") flags |= static_cast<std::uint32_t>(TypeAdsMax::Reward);
        else if (name == "Inter_Reward") flags |= static_cast<std::uint32_t>(TypeAdsMax::Inter_Reward);
        else if (name == "MRec") flags |= static_cast<std::uint32_t>(TypeAdsMax::MRec);
        else {
            // Returns before the assignment below, so one unknown name leaves the component's
            // formats as they were instead of applying half a list.
            r.Fail("TypeAdsUse", "\"" + name + "\" is no ad format (Inter, Banner, Reward, Inter_Reward, MRec)");
            return;
        }
    }
    c.TypeAdsUse = static_cast<TypeAdsMax>(flags);
}
}  // namespace

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    registry.Register<StorePageLinks>("StorePageLinks", [](StorePageLinks& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, webPagePattern);
        // Checks the value as it stands after reading. rfind with position 0 tests only the start
        // of the text, and the else-if reports at most one fault per pattern.
        if (c.webPagePattern.find("{id}") == std::string::npos) r.Fail("webPagePattern", "has no {id} for the package");
        else if (c.webPagePattern.rfind("https://", 0) != 0 && c.webPagePattern.rfind("http://", 0) != 0)
            r.Fail("webPagePattern", "must be an http or https address");
    });
    registry.Register<AdManager>("AdManager", [](AdManager& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, MaxMediation);
    });
    registry.Register<MaxMediationController>(
        "MaxMediationController", [](MaxMediationController& c, const engine::FieldReader& r) {
            READ_FIELDS(r, c, adsManager);
            ReadFormats(c, r);
        });
    registry.Register<GameService>("GameService");
    registry.Register<IapController>("IapController", [](IapController& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, storePublicKey, packageName, playerDataManager);
        // Each list entry is filled through its own reader `f`; using `r` in the callback would
        // read the controller's fields instead.
        r.Get("productList", c.productList, [](InAppProduct& p, const engine::FieldReader& f) {
            READ_FIELDS(f, p, name, productId, iosAppStoreId);
            READ_FIELD(f, p, productType,
                       {{"Consumable", platform::ProductType::Consumable},
                        {"NonConsumable", platform::ProductType::NonConsumable},
                        {"Subscription", platform::ProductType::Subscription}});
        });
    });
    // The reminders take their texts from the loaded content; they have no settings.
    registry.Register<NotificationManager>("NotificationManager", [](NotificationManager& c, const engine::FieldReader&) {
        // The catalogues must be loaded before this component is read; without them `data` keeps
        // its initial value.
        if (const Catalogues* catalogues = GameContent::catalogues()) c.data = catalogues->dataNotification;
    });
}
