// PrefStore costs: reads from memory (hit and miss), and the end-of-frame commit of a few keys to
// the SQLite file. The store lives in a fresh temporary directory per benchmark.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/pref_store.hpp"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "tridrive-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  fs::path file() const { return path_ / "prefs.db"; }

 private:
  fs::path path_;
};

// A store shaped like a played-in app: a few hundred keys of every type.
void fill(engine::PrefStore& prefs) {
  for (int i = 0; i < 300; ++i) {
    prefs.setInt("CAR_" + std::to_string(i) + "_SPEED_SLOT", i);
    prefs.setFloat("Volume" + std::to_string(i), 0.5f);
    prefs.setString("BestTimeLevel" + std::to_string(i), "01:23:456");
  }
  prefs.setInt("CURRENT_GOLD", 1500);
  prefs.setString("PlayerName", "You");
  prefs.commit();
}

void BM_PrefStoreReadIntHit(benchmark::State& state) {
  BenchDir dir;
  engine::Log log;
  engine::PrefStore prefs(dir.file(), log);
  fill(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("CURRENT_GOLD"));
}
BENCHMARK(BM_PrefStoreReadIntHit);

void BM_PrefStoreReadStringHit(benchmark::State& state) {
  BenchDir dir;
  engine::Log log;
  engine::PrefStore prefs(dir.file(), log);
  fill(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getString("PlayerName"));
}
BENCHMARK(BM_PrefStoreReadStringHit);

void BM_PrefStoreReadAbsent(benchmark::State& state) {
  BenchDir dir;
  engine::Log log;
  engine::PrefStore prefs(dir.file(), log);
  fill(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("NoSuchKey"));
}
BENCHMARK(BM_PrefStoreReadAbsent);

// One end-of-frame commit of N changed int keys; the writes themselves are not timed.
void BM_PrefStoreCommit(benchmark::State& state) {
  BenchDir dir;
  engine::Log log;
  engine::PrefStore prefs(dir.file(), log);
  fill(prefs);
  const auto changed = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int i = 0; i < changed; ++i) keys.push_back("CAR_" + std::to_string(i) + "_SPEED_SLOT");
  int value = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    ++value;
    for (const auto& key : keys) prefs.setInt(key, value);
    state.ResumeTiming();
    prefs.commit();
  }
  if (prefs.pendingChanges() != 0 || !prefs.persistent())
    state.SkipWithError("commit did not reach the file");
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_PrefStoreCommit)->Arg(1)->Arg(10)->Arg(100);

// The frame-end call when nothing changed, which most frames are.
void BM_PrefStoreCommitNothingChanged(benchmark::State& state) {
  BenchDir dir;
  engine::Log log;
  engine::PrefStore prefs(dir.file(), log);
  fill(prefs);
  for (auto _ : state) prefs.commit();
}
BENCHMARK(BM_PrefStoreCommitNothingChanged);

}  // namespace
