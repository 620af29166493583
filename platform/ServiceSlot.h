#pragma once
#include <memory>

namespace platform {

// The one installed instance of an outside service's interface, kept for the program's life.
// Installing replaces (tests put scripted fakes in and take them out again); installing null
// empties the slot, so a service with a shipped default makes it afresh at its next use.
template <class Service>
class ServiceSlot {
public:
    // The installed instance, or null.
    static Service* Find() { return Held().get(); }

    // The installed instance; when there is none, what `makeDefault()` returns is installed first.
    template <class MakeDefault>
    static Service& FindOrInstall(MakeDefault makeDefault) {
        auto& held = Held();
        if (!held) held = makeDefault();
        return *held;
    }

    // Replaces the installed instance (the previous one is destroyed); null empties the slot.
    static void Install(std::unique_ptr<Service> service) { Held() = std::move(service); }

private:
    // Made at first use: ready for installs from other statics' constructors too.
    static std::unique_ptr<Service>& Held() {
        static std::unique_ptr<Service> held;
        return held;
    }
};

}  // namespace platform
