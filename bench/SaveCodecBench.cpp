// The save codec on a save-sized graph: ten factories of 64 x 64 tiles,
// one class object per tile with two small lists, a per-tile dictionary of
// links and one of tile records (about 8 MB of records). Measured both
// ways, ours and Mono's BinaryFormatter on the same shape
// (tools/mono/NrbfHarness.cs "bench"), in one run.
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

namespace {

namespace fs = std::filesystem;
using namespace game::nrbf;
using Members = std::vector<std::pair<std::string, DotNetType>>;

const std::string kAssembly = "NrbfHarness, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The same graph as the harness's BuildBench.
Graph BuildFactories() {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32();
  const DotNetType pos = DotNetType::ValueTuple({i32, i32});
  const DotNetType tileRecord = DotNetType::ValueTuple({pos, i32});
  const DotNetType tile = DotNetType::Class("BenchTile", kAssembly);
  const DotNetType factory = DotNetType::Class("BenchFactory", kAssembly);
  const Members tileMembers{{"dependors", DotNetType::List(pos)}, {"dependencies", DotNetType::List(pos)},
                            {"buildingId", i32}, {"resolved", DotNetType::Bool()}, {"pos", pos},
                            {"factoryId", i32}, {"splits", i32}};
  const Members factoryMembers{{"id", i32}, {"factoryName", DotNetType::String()},
                               {"allLinks", DotNetType::Dictionary(pos, tile)}, {"heads", DotNetType::List(tile)},
                               {"tiles", DotNetType::Dictionary(pos, tileRecord)}, {"power", DotNetType::Double()}};
  // Class handles made once, as a save writer would.
  const ClassInfo* posClass = b.TupleClass({i32, i32});
  const ClassInfo* tileRecordClass = b.TupleClass({pos, i32});
  const ClassInfo* tileClass = b.Class(tile, tileMembers);
  const auto posList = b.ListOf(pos);
  const auto tileList = b.ListOf(tile);
  const auto linkMap = b.DictionaryOf(pos, tile);
  const auto tileMap = b.DictionaryOf(pos, tileRecord);
  auto P = [&](int x, int y) { return b.Tuple(posClass, {Value::Int32(x), Value::Int32(y)}); };

  ClassObject* save = b.NewObject(DotNetType::Class("BenchSave", kAssembly),
                                  {{"contractStars", DotNetType::Double()}, {"factories", DotNetType::Dictionary(i32, factory)}});
  std::vector<std::pair<Value, Value>> factories;
  for (int f = 0; f < 10; ++f) {
    std::vector<std::pair<Value, Value>> links, tiles;
    std::vector<Value> heads;
    for (int x = 0; x < 64; ++x) {
      for (int y = 0; y < 64; ++y) {
        int id = x * 64 + y;
        bool linked = id % 32 == 0;
        const Value up[] = {P(x, y + 1)}, down[] = {P(x, y - 1)};
        ClassObject* t = graph.NewObject(tileClass);
        t->values = {b.List(posList, linked ? std::span<const Value>(up) : std::span<const Value>()),
                     b.List(posList, linked ? std::span<const Value>(down) : std::span<const Value>()),
                     Value::Int32(id % 17), Value::Bool((x + y) % 2 == 0), P(x, y), Value::Int32(f), Value::Int32(1)};
        links.emplace_back(P(x, y), Value::Ref(t));
        if (y == 0) heads.push_back(Value::Ref(t));
        tiles.emplace_back(P(x, y), b.Tuple(tileRecordClass, {P(x, y), Value::Int32(id % 17)}));
      }
    }
    ClassObject* fo = b.NewObject(factory, factoryMembers);
    fo->values = {Value::Int32(f), b.String("Factory " + std::to_string(f)), b.Dictionary(linkMap, links),
                  b.List(tileList, heads), b.Dictionary(tileMap, tiles), Value::Double(1000.5)};
    factories.emplace_back(Value::Int32(f), Value::Ref(fo));
  }
  save->values = {Value::Double(1e9), b.Dictionary(i32, factory, factories)};
  graph.root = save;
  return graph;
}

// Reads every tile back out through the checked views, as a loader would.
std::size_t CountTiles(const Graph& graph) {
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

void Counters(benchmark::State& state, std::size_t records, std::size_t gzipped) {
  state.counters["records_MB"] = static_cast<double>(records) / 1e6;
  state.counters["gzip_MB"] = static_cast<double>(gzipped) / 1e6;
}

void BM_BuildGraph(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildFactories().ObjectCount());
}

void BM_EncodeCompress(benchmark::State& state) {
  Graph graph = BuildFactories();
  std::size_t records = 0, gzipped = 0;
  for (auto _ : state) {
    auto bytes = Write(graph);
    records = bytes->size();
    gzipped = game::persistence::GzipCompress(*bytes).size();
  }
  Counters(state, records, gzipped);
}

void BM_EncodeOnly(benchmark::State& state) {
  Graph graph = BuildFactories();
  for (auto _ : state) benchmark::DoNotOptimize(Write(graph)->size());
}

void BM_DecompressDecode(benchmark::State& state) {
  auto records = *Write(BuildFactories());
  auto file = game::persistence::GzipCompress(records);
  for (auto _ : state) {
    auto graph = game::persistence::DecodeCompressedGraph(file);
    if (!graph || CountTiles(*graph) != 40960) state.SkipWithError("decoded graph is wrong");
  }
  Counters(state, records.size(), file.size());
}

void BM_DecodeOnly(benchmark::State& state) {
  auto records = *Write(BuildFactories());
  for (auto _ : state) benchmark::DoNotOptimize(Read(records)->ObjectCount());
}

// Mono on the same shape: the harness times BinaryFormatter + GZipStream
// itself (median of three) and writes its file, which we then decode.
fs::path MonoWorkDir() { return fs::temp_directory_path() / "qs-bench-mono"; }

void BM_MonoReference(benchmark::State& state) {
  const fs::path source = fs::path(QS_ASSETS_DIR).parent_path() / "tools" / "mono" / "NrbfHarness.cs";
  const fs::path dir = MonoWorkDir(), harness = dir / "NrbfHarness.exe", file = dir / "mono-bench.gz";
  fs::create_directories(dir);
  std::string build = "mcs -nologo -optimize+ -out:'" + harness.string() + "' '" + source.string() + "' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) {
    state.SkipWithError("mono/mcs missing: bash scripts/deps.sh mono");
    for (auto _ : state) {
    }
    return;
  }
  std::string output;
  for (auto _ : state) {
    FILE* pipe = popen(("mono '" + harness.string() + "' bench '" + file.string() + "' 3").c_str(), "r");
    std::array<char, 512> buf{};
    output.clear();
    while (pipe && std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    if (pipe) pclose(pipe);
  }
  auto number = [&](const std::string& key) {
    auto at = output.find("\"" + key + "\":");
    return at == std::string::npos ? -1.0 : std::stod(output.substr(at + key.size() + 3));
  };
  state.counters["mono_write_ms"] = number("write_ms");
  state.counters["mono_read_ms"] = number("read_ms");
  state.counters["records_MB"] = number("records_bytes") / 1e6;
  state.counters["gzip_MB"] = number("gzip_bytes") / 1e6;
}

void BM_DecodeMonosFile(benchmark::State& state) {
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
BENCHMARK(BM_MonoReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DecodeMonosFile)->Unit(benchmark::kMillisecond);

}  // namespace
