// Preference store costs: a durable write to a file, and a read.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::store::Prefs;

// A store in a fresh folder under TMPDIR, removed afterwards.
class TempStore {
  public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "jiakao-bench-XXXXXX").string();
        // mkdtemp fills in the Xs in place, so it needs a writable buffer. On failure dir_ stays
        // empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempStore() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "prefs.sqlite3").string(); }

  private:
    fs::path dir_;
};

void BM_SetIntDurable(benchmark::State& state) {
    TempStore temp;
    // `temp` is declared first, so the store is destroyed before its folder is removed.
    auto opened = Prefs::open(temp.path());
    // A store held in memory would not measure a write to a file, so the run is skipped.
    if (opened.prefs.in_memory()) state.SkipWithError(opened.message.c_str());
    int value = 0;
    // The value changes each time, so no iteration repeats the number it has just stored.
    for (auto _ : state) opened.prefs.set_int("carnum", ++value);
}
BENCHMARK(BM_SetIntDurable)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    auto opened = Prefs::open(temp.path());
    for (int i = 0; i < 200; ++i) opened.prefs.set_int(fmt::format("key{}", i), i);
    for (auto _ : state) benchmark::DoNotOptimize(opened.prefs.get_int("key123"));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
