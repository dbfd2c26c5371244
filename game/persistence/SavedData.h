#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/simulation/BuildingData.h"
#include "game/core/GridSize.h"
#include "game/simulation/Inventory.h"

namespace game {

// One save of the game state, flat: plain values and index ranges into
// pools, no pointers into the live game. Taking it on the main thread is a
// handful of bulk copies, and the worker turns it into the file without
// ever touching objects the game keeps changing. Loading fills the same
// shape from a file before it replaces the live state.
struct SavedData {
  // [begin, begin + count) of one of a graph's pools.
  struct Range {
    std::uint32_t begin = 0;
    std::uint32_t count = 0;
  };
  // A BuildingFunctionSaveData.
  struct Record {
    int buildingId = -1;
    int saveId = -1;
    Range inputTiles;      // in `positions`
    Range powerForInputs;  // in `numbers`
    TileKey outputTile = kNoTile;
    int powerForOutput = -1;
    TileKey linkPos = kNoTile;
  };
  // A ChainTracker.
  struct Tracker {
    Range dependors;     // in `positions`
    Range dependencies;  // in `positions`
    int record = -1;     // in `records`; -1 for none
    bool resolved = false;
    bool changed = false;
    TileKey pos;
    int factoryId = 0;
    int splits = 0;
  };
  // One stream of the rate model: (item id, inputs per second, items per second).
  struct Flow {
    int itemId = -1;
    Range inputs;  // in `flowInputs`
    double amount = 0;
  };
  // An UpdateData with its nodes, their records and its rate model.
  struct Graph {
    bool present = true;  // false: the file held null
    std::vector<TileKey> positions;
    std::vector<int> numbers;
    std::vector<Inventory::Entry> flowInputs;
    std::vector<Record> records;
    std::vector<Tracker> trackers;  // allLinks, in order
    std::vector<int> heads, tails, allActiveLinks;  // indexes of `trackers`
    std::vector<Flow> inputsToOutputs;
    std::vector<Inventory::Entry> pooledInputs;
    bool hasChanged = false;
    int factoryId = 0;
  };
  struct Factory {
    int key = 0;  // its key in `factories`
    std::string iconPath;
    int id = 0;
    bool isActiveFactory = false;
    std::vector<std::pair<TileKey, BuildingData::Entry>> tiles;
    std::vector<Inventory::Entry> inventory;
    std::string factoryName;
    Graph updateData;
    double power = 0;
  };
  struct Contract {
    std::vector<std::pair<int, double>> requiredItems;
    double reward = 0;
    double value = 0;
    bool completed = false;
  };

  double contractStars = 0;
  std::vector<Inventory::Entry> warehouseInventory;
  // A file may hold null for these three: they load empty. Our own saves
  // always write them.
  bool hasFactories = true, hasContractData = true, hasUnlockedTechNodes = true;
  std::vector<Factory> factories;  // in dictionary order
  int lastOpenFactory = 0;
  std::vector<Contract> contractData;
  double allContractCompletionBonus = 0;
  double contractValueCompleted = 0;
  std::int64_t completedContracts = 0;
  int powerUpgradesBought = 0;
  int factoriesBought = 0;
  int activeSlotsBought = 0;
  bool canCloudSave = false;
  std::optional<std::string> userId;
  std::int64_t logins = 0;
  std::int64_t logOutTime = 0;
  std::vector<int> unlockedTechNodes;  // in the order they were added
};

}  // namespace game
