#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestSupport.h"

namespace engine::test {

// A fresh temporary data folder per test, the log captured, the store closed afterwards.
class PrefsFixture : public ::testing::Test {
protected:
    void TearDown() override {
        Prefs::Close();
        // Some tests take permissions away; give them back so the folder can be removed.
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }

    std::filesystem::path DbFile() const { return dataDir_ / "prefs.db"; }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log_.lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Closes and reopens the store on the same folder, as a restart of the game would.
    void Restart() {
        Prefs::Close();
        std::string error;
        ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
    }

    testing_support::TempDir temp_;
    testing_support::LogCapture log_;
    const std::filesystem::path root_ = temp_.path();
    const std::filesystem::path dataDir_ = root_ / "data";
};

}  // namespace engine::test
