#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/ContractData.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/IntSet.h"
#include "game/simulation/Inventory.h"

namespace game {

// The persistent game state: everything that is saved. One per run,
// reached through Instance().
class DataHandler {
 public:
  // The one game state of this run, or null before it is made.
  static DataHandler* Instance();
  // Makes the game state once: a second call finds the first one and does
  // nothing else. A new state loads the save file unless a stored state
  // has already been applied.
  static DataHandler& Create();

  // Saving and loading live with the save file.
  void Save(bool cloudSave);
  void Load();

  double contractStars = 0;
  Inventory warehouseInventory;
  std::map<int, FactoryData> factories;  // ids 0, 1, 2, ... without gaps
  int lastOpenFactory = 0;
  std::vector<ContractData> contractData;
  double allContractCompletionBonus = 0;
  double contractValueCompleted = 0;
  std::int64_t completedContracts = 0;
  int powerUpgradesBought = 0;
  int factoriesBought = 0;
  int activeSlotsBought = 0;
  bool canCloudSave = false;
  std::optional<std::string> userId;  // null until a signed-in save
  std::int64_t logins = 0;
  std::int64_t logOutTime = 0;  // .NET ticks of UTC
  IntSet unlockedTechNodes;
  bool alreadyLoaded = false;  // run-time only, never saved
};

}  // namespace game
