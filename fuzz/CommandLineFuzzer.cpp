// The command line: any arguments (the input split at its newlines) either read as options
// that fit together or are refused with a reason; the same arguments read the same twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

bool Same(const CommandLine::Options& a, const CommandLine::Options& b) {
    return a.headless == b.headless && a.frames == b.frames && a.framesGiven == b.framesGiven && a.seed == b.seed &&
           a.dataDir == b.dataDir && a.autoplay == b.autoplay && a.autoplayMode == b.autoplayMode && a.level == b.level &&
           a.input == b.input && a.record == b.record && a.soak == b.soak && a.events == b.events &&
           a.screenshot == b.screenshot && a.stats == b.stats && a.offline == b.offline && a.configUrl == b.configUrl &&
           a.collectorUrl == b.collectorUrl && a.promoUrl == b.promoUrl && a.verbose == b.verbose && a.help == b.help;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    CommandLine::Options first, second;
    std::string error, again;
    const bool read = CommandLine::Parse(args, first, error);
    if (read != CommandLine::Parse(args, second, again)) std::abort();
    if (!read) {
        if (error.empty() || error != again) std::abort();
        return 0;
    }
    if (!Same(first, second)) std::abort();
    // Flags the parser promises never to let through together.
    if ((first.screenshot && first.headless) || (first.autoplay && first.input) || first.frames < 0) std::abort();
    return 0;
}
