// The stored level record: any text gives a record or a reason, and a record read back from
// what it writes is the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/DataLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<DataLevel> record = DataLevel::FromJson(text, &error);
    if (!record) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::optional<DataLevel> again = DataLevel::FromJson(record->ToJson(), &error);
    if (!again || !(*again == *record)) std::abort();
    (void)record->ToString();
    return 0;
}
