// The save of real game states (bench/FullFactoryState.h: one and ten
// full 64 x 64 factories): ours both ways and Mono's BinaryFormatter on the
// very graph of our file (tools/mono "bench-game"), in one run, and the
// main thread's share of Save(bool).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/FullStateSession.h"
#include "bench/MonoHarnessRun.h"
#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/persistence/GzipPieces.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/nrbf/Writer.h"
#include "game/persistence/SaveWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

using full_factory::FullState;

double MedianMs(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
template <typename F>
double TimeMs(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveEncodeCompress(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot = TakeSnapshot(full.Data());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = persistence::EncodeSave(snapshot).bytes.size();
  state.counters["gzip_KB"] = static_cast<double>(bytes) / 1e3;
}

// The same save compressed in pieces on four threads instead (a file of
// other bytes, so not what EncodeSave writes yet): what the write would
// cost with it.
void BM_SaveEncodeCompressInPieces(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot = TakeSnapshot(full.Data());
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto records = nrbf::Write(persistence::BuildSaveGraph(snapshot));
    bytes = persistence::GzipCompressInPieces(*records, 4).size();
  }
  state.counters["gzip_KB"] = static_cast<double>(bytes) / 1e3;
}

void BM_SaveDecompressDecode(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  auto file = persistence::EncodeSave(TakeSnapshot(full.Data())).bytes;
  for (auto _ : state) {
    auto saved = DataHandler::GetDataFromSave(file);
    if (!saved) state.SkipWithError("the save did not read back");
    benchmark::DoNotOptimize(saved);
  }
}

// Reading and applying: the whole Load() of a file, live graphs rebuilt.
void BM_SaveLoadAndApply(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  auto file = persistence::EncodeSave(TakeSnapshot(full.Data())).bytes;
  for (auto _ : state) full.Data().SetLoaded(*DataHandler::GetDataFromSave(file));
}

// What Save(bool) costs the frame: the snapshot and the hand-over. The
// write itself runs on the worker and is waited for outside the timing.
void BM_SaveMainThreadShare(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    full.Data().Save(false);
    state.PauseTiming();
    full.Data().WaitForSaves();
    state.ResumeTiming();
  }
}

// The copy alone, into the room of the one before, with the worker idle.
void BM_SaveSnapshotOnly(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot;
  for (auto _ : state) {
    TakeSnapshot(full.Data(), snapshot);
    benchmark::DoNotOptimize(snapshot.factories.data());
  }
}

// Ours and Mono's on the same graph, in one run: our file for the state is
// what Mono reads, then times itself writing and reading that object graph.
void BM_SaveOursVersusMono(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot = TakeSnapshot(full.Data());
  std::vector<double> write, read;
  std::vector<std::uint8_t> file;
  for (int i = 0; i < 5; ++i) {
    write.push_back(TimeMs([&] { file = persistence::EncodeSave(snapshot).bytes; }));
    read.push_back(TimeMs([&] { benchmark::DoNotOptimize(DataHandler::GetDataFromSave(file)); }));
  }
  fs::create_directories(full.Dir());
  const fs::path path = full.Dir() / "ours.gz";
  engine::Storage::WriteFileAtomic(path, file);
  const fs::path harness = bench_mono::BuildHarness();
  if (harness.empty()) {
    state.SkipWithError("mono/mcs missing: bash scripts/deps.sh mono");
    for (auto _ : state) {
    }
    return;
  }
  std::string output;
  for (auto _ : state) output = bench_mono::Run(harness, "bench-game '" + path.string() + "' 5");
  auto number = [&](const char* key) { return bench_mono::Number(output, key); };
  const double oursWrite = MedianMs(write), oursRead = MedianMs(read);
  state.counters["ours_write_ms"] = oursWrite;
  state.counters["mono_write_ms"] = number("write_ms");
  state.counters["write_x"] = number("write_ms") / oursWrite;
  state.counters["ours_read_ms"] = oursRead;
  state.counters["mono_read_ms"] = number("read_ms");
  state.counters["read_x"] = number("read_ms") / oursRead;
  state.counters["ours_gzip_KB"] = static_cast<double>(file.size()) / 1e3;
  state.counters["mono_gzip_KB"] = number("gzip_bytes") / 1e3;
  state.counters["mono_records_KB"] = number("records_bytes") / 1e3;
}

BENCHMARK(BM_SaveEncodeCompress)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEncodeCompressInPieces)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDecompressDecode)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoadAndApply)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMainThreadShare)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSnapshotOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOursVersusMono)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
