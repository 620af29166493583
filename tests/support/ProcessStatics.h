#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// The process-wide statics a test can leave behind (frame time, the random generator, the
// world's look, the listener, the pools, the template provider, the remote configuration).
// Every test program puts each one it links back to its start-up state before each test, so
// no test depends on the one before it (see support/statics/ and iconrush_test).
class ProcessStatics {
public:
    using Reset = std::function<void()>;
    // Called once per static at start-up by the piece of support/statics/ that knows it;
    // returns true so a namespace-scope constant can hold the call.
    static bool Register(std::string_view name, Reset reset);
    static void ResetAll();
    // The registered statics' names, in the order they are reset.
    static std::string Names();
};

}  // namespace testing_support
