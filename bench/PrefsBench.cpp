#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/Prefs.h"

namespace {

// The store opened on a throw-away folder for the length of one benchmark.
class TempPrefs {
public:
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "iconrush-prefsbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        std::string error;
        ok_ = !dir_.empty() && engine::Prefs::Open(dir_, &error);
    }
    ~TempPrefs() {
        engine::Prefs::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;
    bool ok() const { return ok_; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

// One committed write-through set: what a reward or a purchase costs the frame it happens in.
void BM_PrefsSetInt(benchmark::State& state) {
    TempPrefs prefs;
    if (!prefs.ok()) {
        state.SkipWithError("cannot open the preference store");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::SetInt("GOLD", ++value));
    }
}
BENCHMARK(BM_PrefsSetInt);

// One read of an existing key, as game code does every frame.
void BM_PrefsGetInt(benchmark::State& state) {
    TempPrefs prefs;
    if (!prefs.ok() || !engine::Prefs::SetInt("GOLD", 42)) {
        state.SkipWithError("cannot open the preference store");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt("GOLD", 0));
    }
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
