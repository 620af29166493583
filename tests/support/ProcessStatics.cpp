/*
 * Keeps a process-wide list of named reset functions, filled by Register and run in registration
 * order by ResetAll.
 */
#include "tests/support/ProcessStatics.h"

#include <utility>
#include <vector>

namespace testing_support {
namespace {

struct Entry {
    std::string name;
    ProcessStatics::Reset reset;
};

// Built on first use, so a Register call from another file's static initialiser finds the list
// ready whatever the initialisation order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ProcessStatics::Register(std::string_view name, Reset reset) {
    Entries().push_back({std::string(name), std::move(reset)});
    return true;
}

void ProcessStatics::ResetAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

std::string ProcessStatics::Names() {
    std::string names;
    for (const Entry& entry : Entries()) names += (names.empty() ? "" : " ") + entry.name;
    return names;
}

}  // namespace testing_support
