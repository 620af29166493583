#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

class Component;
class FieldReader;

// Maps the "type" names of content documents to component factories and settings readers.
// Every module registers its own types (one Register call per type, all in one place per
// module); the game fills one registry at start-up and hands it to the content loaders.
//
//   registry.Register<Mover>("Mover", [](Mover& c, const FieldReader& r) {
//       READ_FIELDS(r, c, speed, target);   // keys "speed" and "target"
//   });
//
// (FieldReader.h shows the rest: ranges, enumeration names, nested settings.)
// T must be default-constructible; to be cloned from templates it must also be copyable.
class ComponentRegistry {
public:
    struct Type {
        std::string name;
        std::type_index cppType;
        // Adds a default-constructed T to the (dormant) object.
        std::function<Component&(GameObject&)> create;
        // Applies a document's settings; empty when the type takes none.
        std::function<void(Component&, const FieldReader&)> read;
    };

    // False (and an error in the log) when the name is empty or already taken; the first
    // registration stays.
    template <class T, class Read>
    bool Register(std::string name, Read read) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        return Add(Type{std::move(name), std::type_index(typeid(T)),
                        [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                        [read = std::move(read)](Component& c, const FieldReader& r) {
                            read(static_cast<T&>(c), r);
                        }});
    }
    // A type with no settings.
    template <class T>
    bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        return Add(Type{std::move(name), std::type_index(typeid(T)),
                        [](GameObject& object) -> Component& { return object.AddComponent<T>(); }, {}});
    }

    // An engine system the game runs; the engine is built with all of them (Engine(systems())).
    template <class T>
    void RegisterSystem() {
        static_assert(std::is_base_of_v<EngineSystem, T>, "only engine systems can be registered");
        systems_.push_back([]() -> std::unique_ptr<EngineSystem> { return std::make_unique<T>(); });
    }
    const SystemList& systems() const { return systems_; }

    const Type* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The first name registered for a C++ type; empty when none.
    std::string_view NameOf(std::type_index type) const;
    // Every registered name, sorted.
    std::vector<std::string> Names() const;
    int count() const { return static_cast<int>(types_.size()); }

private:
    bool Add(Type type);

    std::map<std::string, Type, std::less<>> types_;
    std::map<std::type_index, std::string> firstNames_;
    SystemList systems_;
};

}  // namespace engine
