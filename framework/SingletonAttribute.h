#pragma once
#include <string_view>

// Attached to a singleton type T as `static constexpr SingletonAttribute singletonAttribute{...}`:
// where its template lives and whether its instance outlives scene loads.
struct SingletonAttribute {
    // Resource path of the template to create when no instance exists; empty: never create.
    std::string_view Name;
    // Keep the instance alive across scene loads.
    bool IsDontDestroy = false;
};
