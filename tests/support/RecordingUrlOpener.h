#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/UrlOpener.h"

namespace testing_support {

// An opener that takes every address and remembers it, in order.
class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool Open(std::string_view url) override {
        urls.emplace_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

}  // namespace testing_support
