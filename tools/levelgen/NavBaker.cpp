/*
 * Extracts the navigation objects of a scene, loads them into a temporary engine scene, bakes each
 * surface there and copies the results back into the original JSON. Nothing but list order links a
 * baked surface to its JSON object, so extraction, baking and writing back must all go through the
 * objects in the same order. The input is changed only after every bake has succeeded.
 */
#include "tools/levelgen/NavBaker.h"

#include <map>
#include <set>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSurface.h"

namespace levelgen {
namespace {

bool HasComponent(const nlohmann::json& object, const char* type) {
    if (!object.contains("components")) return false;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return true;
    return false;
}

// The objects the bake needs: the surfaces, the geometry, and every parent above them, with
// only their poses and the navigation components. Empty when one of them is a template copy.
nlohmann::json NavigationPart(const nlohmann::json& scene) {
    // The pointers refer into `scene`, which must not change while this map is in use.
    std::map<std::string, const nlohmann::json*> byId;
    for (const auto& o : scene["objects"]) byId[o.value("id", "")] = &o;
    std::set<std::string> keep;
    for (const auto& o : scene["objects"]) {
        if (!HasComponent(o, "NavSurface") && !HasComponent(o, "NavGeometry")) continue;
        for (const nlohmann::json* at = &o; at;) {
            const std::string id = at->value("id", "");
            // An id already kept has had its ancestors visited too, so the climb can stop; this
            // also ends it if parents form a loop.
            if (!keep.insert(id).second) break;
            const auto parent = byId.find(at->value("parent", ""));
            at = parent == byId.end() ? nullptr : parent->second;
        }
    }
    nlohmann::json part = {{"objects", nlohmann::json::array()}};
    for (const auto& o : scene["objects"]) {
        if (!keep.count(o.value("id", ""))) continue;
        // This gives a null value rather than an object with an empty list; Bake treats both as
        // nothing to do.
        if (o.contains("template")) return {};
        nlohmann::json copy;
        // Ancestors are copied with their poses because a child's place in the world depends on
        // them.
        for (const char* key : {"id", "name", "parent", "active", "position", "rotation", "scale"})
            if (o.contains(key)) copy[key] = o[key];
        copy["components"] = nlohmann::json::array();
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == "NavSurface" || c.value("type", "") == "NavGeometry")
                    copy["components"].push_back(c);
        part["objects"].push_back(copy);
    }
    return part;
}

}  // namespace

bool NavBaker::Bake(nlohmann::json& scene, std::string& error) {
    const nlohmann::json part = NavigationPart(scene);
    // The null case is tested first, since a null value has no "objects" to look up. Returning
    // true leaves the scene unbaked without reporting an error.
    if (part.empty() || part["objects"].empty()) return true;
    engine::ComponentRegistry registry;
    engine::RegisterNavComponents(registry);
    const engine::ContentLoader loader(registry);
    engine::Engine engine;
    engine::Scene& bake = engine.scenes().CreateScene("bake");
    engine::ContentError contentError;
    // The part is passed as text, so it takes the same parsing route as a content file.
    if (!loader.LoadInto(engine::ContentDocument{"navigation", part.dump()}, bake, contentError)) {
        error = contentError.ToString();
        return false;
    }
    std::vector<std::string> blobs;  // the surfaces' bakes, in document order
    for (const auto& object : bake.objects()) {
        engine::NavSurface* surface = object ? object->GetComponent<engine::NavSurface>() : nullptr;
        if (!surface) continue;
        std::string blob;
        if (!surface->BakeToBlob(blob)) {
            error = "navigation mesh of '" + object->name() + "': " + surface->lastError();
            // Bakes made so far are dropped with `blobs`, so a failure never leaves a scene partly
            // baked.
            return false;
        }
        blobs.push_back(std::move(blob));
    }
    // The part keeps the scene's object order, and so does the loaded copy.
    std::size_t next = 0;
    // The first object with a NavSurface takes blobs[0], the second blobs[1], and so on. `next`
    // moves on once per object, matching the single surface fetched from each loaded object above.
    for (auto& o : scene["objects"]) {
        if (!HasComponent(o, "NavSurface") || next >= blobs.size()) continue;
        for (auto& c : o["components"])
            if (c.value("type", "") == "NavSurface") c["bakedMesh"] = blobs[next];
        ++next;
    }
    return true;
}

}  // namespace levelgen
