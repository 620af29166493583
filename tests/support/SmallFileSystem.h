#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// Runs `body` in a child process that sees a fresh tmpfs of `bytes` bytes at the path it is
// given (a mount of its own namespace, gone when the child ends), and gives back what body
// returned. Nullopt, with *whyNot, where this machine lets no test make one (neither root nor
// user namespaces): the caller skips with that message.
std::optional<std::string> InSmallFileSystem(std::size_t bytes,
                                             const std::function<std::string(const std::filesystem::path&)>& body,
                                             std::string* whyNot);

}  // namespace testing_support
