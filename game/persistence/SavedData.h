#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/simulation/BuildingData.h"
#include "game/core/GridSize.h"
#include "game/persistence/SaveSchema.h"
#include "game/simulation/Inventory.h"

// One save of the game state, flat: plain values and index ranges into
// pools, no pointers into the live game. Taking it on the main thread is a
// handful of bulk copies, and the worker turns it into the file without
// ever touching objects the game keeps changing. Loading fills the same
// shape from a file before it replaces the live state.
//
// The members of each struct come from its list in SaveSchema.h.
namespace game {

namespace saved {

// [begin, begin + count) of one of a graph's pools.
struct Range {
  std::uint32_t begin = 0;
  std::uint32_t count = 0;
};

// A list the file may hold as null; our own saves always write it.
template <typename T>
struct NullableList : std::vector<T> {
  using std::vector<T>::vector;
  using std::vector<T>::operator=;
  bool present = true;
};

struct Record;
struct Tracker;
struct Flow;
struct Model;
struct Graph;
struct Factory;
struct Contract;

}  // namespace saved

// How each kind of member is kept in a save.
namespace save_member {

struct Int32 { using Stored = int; };
struct Int64 { using Stored = std::int64_t; };
struct Double { using Stored = double; };
struct Flag { using Stored = bool; };
// A null string reads as empty: our strings are never null.
struct Text { using Stored = std::string; };
struct OptionalText { using Stored = std::optional<std::string>; };
struct Pos { using Stored = TileKey; };
struct Positions { using Stored = saved::Range; };  // in the graph's `positions`
struct Numbers { using Stored = saved::Range; };    // in the graph's `numbers`
struct Amounts { using Stored = std::vector<::game::Inventory::Entry>; };
struct Inventory { using Stored = std::vector<::game::Inventory::Entry>; };
struct TileMap { using Stored = std::vector<std::pair<TileKey, ::game::BuildingData::Entry>>; };
struct Layout { using Stored = TileMap::Stored; };
struct RequiredItems { using Stored = std::vector<std::pair<int, double>>; };
struct TechNodeSet { using Stored = saved::NullableList<int>; };  // in the order they were added
// The index of the node's record in the graph's `records`.
struct RecordRef {
  using Stored = int;
  static constexpr int kNone = -1;
};
struct NodeList { using Stored = std::vector<int>; };  // indexes in `allLinks`
struct NodeMap { using Stored = std::vector<saved::Tracker>; };
struct FlowList { using Stored = std::vector<saved::Flow>; };
// The model's reference back to the graph that holds it: nothing to keep.
struct OwnerGraph { struct Stored {}; };
struct ChainModel { using Stored = saved::Model; };
struct ChainGraph { using Stored = saved::Graph; };
struct FactoryMap { using Stored = saved::NullableList<saved::Factory>; };  // in dictionary order
struct ContractList { using Stored = saved::NullableList<saved::Contract>; };

template <typename Kind>
typename Kind::Stored InitialOf() {
  if constexpr (requires { Kind::kNone; }) {
    return Kind::kNone;
  } else {
    return {};
  }
}

}  // namespace save_member

namespace saved {

struct Record {  // a BuildingFunctionSaveData
  QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};
struct Tracker {  // a ChainTracker
  QS_CHAIN_TRACKER_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};
// One stream of the rate model, a tuple in the file: (item id, inputs per
// second, items per second).
struct Flow {
  int itemId = -1;
  Range inputs;  // in the graph's `flowInputs`
  double amount = 0;
};
struct Model {  // a FactoryChainData
  QS_FACTORY_CHAIN_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};
// An UpdateData with its nodes, their records and its rate model.
struct Graph {
  bool present = true;  // false: the file held null
  std::vector<TileKey> positions;
  std::vector<int> numbers;
  std::vector<::game::Inventory::Entry> flowInputs;
  std::vector<Record> records;
  QS_UPDATE_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};
struct Factory {  // a FactoryData
  int key = 0;    // its key in `factories`
  QS_FACTORY_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
  // Not in the file: the live layout's and graph's stamps (SaveStamp) when
  // they were copied here, so the next snapshot into this save can keep
  // the copies of those that have not changed since. 0: not a copy of any.
  std::uint64_t layoutStamp = 0;
  std::uint64_t graphStamp = 0;
};
struct Contract {  // a ContractData
  QS_CONTRACT_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};

}  // namespace saved

struct SavedData {
  using Range = saved::Range;
  using Record = saved::Record;
  using Tracker = saved::Tracker;
  using Flow = saved::Flow;
  using Model = saved::Model;
  using Graph = saved::Graph;
  using Factory = saved::Factory;
  using Contract = saved::Contract;

  QS_SAVED_DATA_MEMBERS(QS_DECLARE_SAVED_MEMBER)
};

}  // namespace game
