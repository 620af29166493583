#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {
class GameObject;
}

// Where Singleton<T> finds the template to create an instance from. The app points it at its
// content library at start-up; the framework never names the loader itself.
class SingletonTemplates {
public:
    // The template stored at a resource path, or null when there is none.
    using Provider = std::function<const engine::GameObject*(std::string_view path)>;

    // An empty provider means "no templates".
    static void SetProvider(Provider provider);
    static const engine::GameObject* Load(std::string_view path);

    // A type's own name without namespaces ("SoundManager"), used to name created instances.
    static std::string TypeName(const std::type_info& type);
};
