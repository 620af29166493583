/*
 * Keeps component types in a map ordered by name, which lookups by name and the sorted list both
 * use. A second map leads from the C++ type back to a name; Add is where both are filled.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

bool ComponentRegistry::Add(Type type) {
    if (type.name.empty()) {
        Log::Error("ComponentRegistry: a component type needs a name");
        return false;
    }
    if (types_.count(type.name) != 0) {
        Log::Error("ComponentRegistry: the component type '" + type.name + "' is already registered");
        return false;
    }
    // emplace leaves an existing entry alone, so a C++ type added as "A" and later as "B" still
    // answers "A".
    firstNames_.emplace(type.cppType, type.name);
    std::string key = type.name;
    types_.emplace(std::move(key), std::move(type));
    return true;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
    auto it = firstNames_.find(type);
    return it == firstNames_.end() ? std::string_view() : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& entry : types_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
