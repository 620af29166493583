// Remote reads answer their default unless the service is up, knows the key and the value parses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/RemoteConfigService.h"
#include "services/TamberRemoteConfig.h"

namespace {

class FixedConfig final : public platform::RemoteConfigService {
public:
    explicit FixedConfig(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::optional<std::string> GetValue(std::string_view key) const override {
        const auto found = values_.find(std::string(key));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

class TamberRemoteConfigTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::RemoteConfigService::Install(nullptr);
        TamberRemoteConfig::InitSuccess = false;
    }
};

TEST_F(TamberRemoteConfigTest, DefaultsRuleUntilTheServiceIsUp) {
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 30.0f);
    platform::RemoteConfigService::Install(std::make_unique<FixedConfig>(std::map<std::string, std::string>{
        {"config_time_show_ads", "12.5"}}));
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 30.0f);
}

TEST_F(TamberRemoteConfigTest, FloatValues) {
    platform::RemoteConfigService::Install(std::make_unique<FixedConfig>(std::map<std::string, std::string>{
        {"a", "12.5"}, {"b", " 7 "}, {"c", "abc"}, {"d", "12.5x"}, {"e", ""}, {"f", "-3"}}));
    TamberRemoteConfig::InitSuccess = true;
    struct Case {
        const char* key;
        float expected;
    } cases[] = {{"a", 12.5f}, {"b", 7.0f}, {"c", 30.0f}, {"d", 30.0f}, {"e", 30.0f}, {"f", -3.0f}, {"missing", 30.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig(c.key, 30.0f), c.expected) << c.key;
}

}  // namespace
