/*
 * Passes template look-ups to one program-wide callback and shortens type names for created
 * instances. Load finds templates only after SetProvider has installed a provider; before that it
 * returns null.
 */
#include "framework/SingletonTemplates.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {
// Built on first call, so it is ready even if used while other files' statics are still being
// initialised.
SingletonTemplates::Provider& CurrentProvider() {
    static SingletonTemplates::Provider provider;
    return provider;
}
}  // namespace

void SingletonTemplates::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

const engine::GameObject* SingletonTemplates::Load(std::string_view path) {
    const Provider& provider = CurrentProvider();
    // Calling an empty std::function would throw, hence the test.
    return provider ? provider(path) : nullptr;
}

std::string SingletonTemplates::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete. If
    // it fails, the raw type name is used below.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only the last name of "a::b::Type" (template arguments are not expected here).
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
