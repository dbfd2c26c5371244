#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/nrbf/GraphBuilder.h"

namespace bench_graphs {

using namespace game::nrbf;

// A save-sized graph: ten factories of 64 x 64 tiles, one class object per
// tile with two small lists (one tile in 32 linked each way, the rest empty
// and sharing one empty array), a dictionary of tiles and one of tile
// records per factory, about 8 MB of records. The same graph as BuildBench
// of tools/mono/NrbfHarness.cs, so Mono and we can time and check it alike.
inline const std::string kBenchAssembly = "NrbfHarness, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline Graph BuildTenFactoriesGraph() {
  using Members = std::vector<std::pair<std::string, DotNetType>>;
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32();
  const DotNetType pos = DotNetType::ValueTuple({i32, i32});
  const DotNetType tileRecord = DotNetType::ValueTuple({pos, i32});
  const DotNetType tile = DotNetType::Class("BenchTile", kBenchAssembly);
  const DotNetType factory = DotNetType::Class("BenchFactory", kBenchAssembly);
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

  ClassObject* save = b.NewObject(DotNetType::Class("BenchSave", kBenchAssembly),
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

}  // namespace bench_graphs
