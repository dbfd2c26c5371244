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
#include "game/simulation/OfflineCalculations.h"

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

// Every factory's layout and graph changed, as after a load or in the
// first save of a run.
void ChangeEveryFactory(DataHandler& data) {
  for (auto& [id, factory] : data.factories) {
    const auto& [pos, entry] = factory.buildingData.Tiles().front();
    factory.buildingData.SetTileBuilding(pos, entry.first, entry.second);
    factory.updateData->SetChanged();
  }
}

// What Save(bool) costs the frame: the snapshot and the hand-over, after
// `between` has run (untimed) since the save before. The write itself runs
// on the worker and is waited for outside the timing, so each save finds
// the one before back from the worker to be filled again.
template <typename Between>
void SaveShare(benchmark::State& state, Between&& between) {
  FullState full(static_cast<int>(state.range(0)));
  full.Data().Save(false);
  full.Data().WaitForSaves();
  for (auto _ : state) {
    state.PauseTiming();
    between(full.Data());
    state.ResumeTiming();
    full.Data().Save(false);
    state.PauseTiming();
    full.Data().WaitForSaves();
    state.ResumeTiming();
  }
}

// Nothing changed since the save before.
void BM_SaveMainThreadShare(benchmark::State& state) {
  SaveShare(state, [](DataHandler&) {});
}
// A second of production: every active factory's stock and the warehouse
// moved, as between two saves of a running game.
void BM_SaveMainThreadShareAfterProduction(benchmark::State& state) {
  SaveShare(state, [](DataHandler&) { OfflineCalculations::HandleOfflineFactoryResources(1.0); });
}
// One building edited in the open factory: its layout and graph change.
void BM_SaveMainThreadShareAfterAnEdit(benchmark::State& state) {
  SaveShare(state, [](DataHandler& data) {
    FactoryData& open = data.factories.at(data.lastOpenFactory);
    ChainTracker* node = open.updateData->GetElement(TileKey{30, 4});
    node->AddDependor({30, 5});
    node->RemoveDependor({30, 5});
    open.buildingData.SetTileBuilding({30, 4}, open.buildingData.GetTileBuilding({30, 4}), 1);
  });
}
// Every factory changed: the whole copy.
void BM_SaveMainThreadShareAllChanged(benchmark::State& state) { SaveShare(state, ChangeEveryFactory); }

// A save while the one before is still being written: no save comes back
// to be filled, so the snapshot is taken whole into new room.
void BM_SaveMainThreadShareWhileWriting(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    full.Data().Save(false);
    state.ResumeTiming();
    full.Data().Save(false);
    state.PauseTiming();
    full.Data().WaitForSaves();
    state.ResumeTiming();
  }
}

// The copy alone, into the room of the one before, with the worker idle:
// nothing changed, and every factory changed.
void BM_SaveSnapshotOnly(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot;
  for (auto _ : state) {
    TakeSnapshot(full.Data(), snapshot);
    benchmark::DoNotOptimize(snapshot.factories.data());
  }
}
void BM_SaveSnapshotAllChanged(benchmark::State& state) {
  FullState full(static_cast<int>(state.range(0)));
  SavedData snapshot;
  for (auto _ : state) {
    state.PauseTiming();
    ChangeEveryFactory(full.Data());
    state.ResumeTiming();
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
// Each save waits for a whole write outside the timing: a fixed count keeps
// a fast share from asking for thousands of writes.
BENCHMARK(BM_SaveMainThreadShare)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveMainThreadShareAfterProduction)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveMainThreadShareAfterAnEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveMainThreadShareAllChanged)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveMainThreadShareWhileWriting)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveSnapshotOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSnapshotAllChanged)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOursVersusMono)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
