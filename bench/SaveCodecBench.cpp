// The save codec on a save-sized graph (bench/TenFactoriesGraph.h, about
// 8 MB of records), both ways, ours and Mono's BinaryFormatter on the same
// graph (tools/mono/NrbfHarness.cs "bench"), in one run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"
#include "bench/MonoHarnessRun.h"
#include "bench/TenFactoriesGraph.h"

namespace {

namespace fs = std::filesystem;
using namespace game::nrbf;
using bench_graphs::BuildTenFactoriesGraph;

// Reads every tile back out through the checked views, as a loader would.
std::size_t CountTiles(const Graph& graph) {
  // For the bench graph the sum is 10 factories x 64 x 64 tiles = 40960, the number the decode
  // benchmarks compare with. Each tile adds 1 for a key of two items and 0 for its dependors list,
  // which holds one entry at most.
  std::size_t n = 0;
  auto factories = DictionaryEntries(*MemberOf(Value::Ref(graph.root), "factories"));
  for (const auto& [id, factory] : *factories) {
    auto links = DictionaryEntries(*MemberOf(factory, "allLinks"));
    for (const auto& [key, tile] : *links) {
      n += TupleItems(key, 2)->size() == 2;
      n += ListItems(*MemberOf(tile, "dependors"))->size() > 1000;  // read, never true
    }
  }
  return n;
}

// Both sizes arrive in bytes and are shown in decimal megabytes.
void Counters(benchmark::State& state, std::size_t records, std::size_t gzipped) {
  state.counters["records_MB"] = static_cast<double>(records) / 1e6;
  state.counters["gzip_MB"] = static_cast<double>(gzipped) / 1e6;
}

void BM_BuildGraph(benchmark::State& state) {
  // The graph is a temporary, so each timed iteration pays for destroying it as well as for
  // building it.
  for (auto _ : state) benchmark::DoNotOptimize(BuildTenFactoriesGraph().ObjectCount());
}

void BM_EncodeCompress(benchmark::State& state) {
  // Built once outside the loop, so only writing and compressing are timed.
  Graph graph = BuildTenFactoriesGraph();
  std::size_t records = 0, gzipped = 0;
  for (auto _ : state) {
    auto bytes = Write(graph);
    records = bytes->size();
    gzipped = game::persistence::GzipCompress(*bytes).size();
  }
  Counters(state, records, gzipped);
}

void BM_EncodeOnly(benchmark::State& state) {
  Graph graph = BuildTenFactoriesGraph();
  // The same write without gzip: the gap to BM_EncodeCompress is roughly the cost of compression.
  for (auto _ : state) benchmark::DoNotOptimize(Write(graph)->size());
}

void BM_DecompressDecode(benchmark::State& state) {
  auto records = *Write(BuildTenFactoriesGraph());
  auto file = game::persistence::GzipCompress(records);
  for (auto _ : state) {
    auto graph = game::persistence::DecodeCompressedGraph(file);
    // The check runs inside the timed loop, so the figure includes a walk over every tile, as a
    // real load would have.
    if (!graph || CountTiles(*graph) != 40960) state.SkipWithError("decoded graph is wrong");
  }
  Counters(state, records.size(), file.size());
}

void BM_DecodeOnly(benchmark::State& state) {
  auto records = *Write(BuildTenFactoriesGraph());
  for (auto _ : state) benchmark::DoNotOptimize(Read(records)->ObjectCount());
}

// Mono on the same shape: the harness times BinaryFormatter + GZipStream
// itself (median of three) and writes its file, which we then decode.
fs::path MonoWorkDir() { return bench_mono::WorkDir(); }

void BM_MonoReference(benchmark::State& state) {
  const fs::path harness = bench_mono::BuildHarness(), file = MonoWorkDir() / "mono-bench.gz";
  if (harness.empty()) {
    // After SkipWithError the library does not enter the loop body, so the empty loop below
    // measures nothing.
    state.SkipWithError("mono/mcs missing: bash scripts/deps.sh mono");
    for (auto _ : state) {
    }
    return;
  }
  std::string output;
  // The iteration's own time also covers running the harness as a whole, so the figures to compare
  // are the counters below, taken from what the harness reports.
  for (auto _ : state) output = bench_mono::Run(harness, "bench '" + file.string() + "' 3");
  state.counters["mono_write_ms"] = bench_mono::Number(output, "write_ms");
  state.counters["mono_read_ms"] = bench_mono::Number(output, "read_ms");
  state.counters["records_MB"] = bench_mono::Number(output, "records_bytes") / 1e6;
  state.counters["gzip_MB"] = bench_mono::Number(output, "gzip_bytes") / 1e6;
}

void BM_DecodeMonosFile(benchmark::State& state) {
  // The file is left behind by BM_MonoReference, in the same work folder and under the same name.
  auto file = engine::Storage::ReadFile(MonoWorkDir() / "mono-bench.gz");
  if (!file) {
    state.SkipWithError("run BM_MonoReference first");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    auto graph = game::persistence::DecodeCompressedGraph(*file);
    if (!graph || CountTiles(*graph) != 40960) state.SkipWithError("Mono's file decoded wrong");
  }
}

BENCHMARK(BM_BuildGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressDecode)->Unit(benchmark::kMillisecond);
// One iteration is enough, since the harness repeats its own measurement. This line must stay
// ahead of BM_DecodeMonosFile: benchmarks run in the order they are registered, and that one needs
// the file written here.
BENCHMARK(BM_MonoReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DecodeMonosFile)->Unit(benchmark::kMillisecond);

}  // namespace
