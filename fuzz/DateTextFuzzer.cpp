// Stored date-times: any text is a time or "not one", and a time read from a text is the
// time that text, written again, names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/DateTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<DateTimeText::TimePoint> time = DateTimeText::Parse(text);
    if (!time) return 0;
    const std::optional<DateTimeText::TimePoint> again = DateTimeText::Parse(DateTimeText::Format(*time));
    if (!again || *again != *time) std::abort();
    return 0;
}
