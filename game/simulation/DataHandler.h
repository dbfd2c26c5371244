#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/Result.h"
#include "game/simulation/ContractData.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/IntSet.h"
#include "game/simulation/Inventory.h"

namespace game {

namespace persistence {
class SaveWriter;
struct CloudCopy;
}
// The flat record of a save file; its methods below live with the save
// file, in game/persistence/.
struct SavedData;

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

  // Saving and loading live with the save file (game/persistence/SaveFile.cpp).
  // Takes a snapshot of the live state and hands it to the background
  // writer; returns at once.
  void Save(bool cloudSave);
  // The live state as a save would write it now: stamped with the clock
  // and the signed-in player (an export takes it).
  SavedData TakeStampedSnapshot() const;
  // The background write of a snapshot.
  void WriteToFile(SavedData data, bool cloudSave);
  // Writes a snapshot at once: the file it is now in, or why it is not.
  [[nodiscard]] persistence::Result<std::filesystem::path> NormalWriteToFile(const SavedData& data);
  // Counts a launch in `data`, writes it at once and makes it the live
  // state; a save that cannot be written leaves the live state as it was.
  [[nodiscard]] persistence::Result<std::filesystem::path> Save(SavedData data);
  // Reads the newest readable save, if any, and applies it.
  void Load();
  // The save held by file bytes, or none when they cannot be read.
  // `unknownMembers` gets the members of a newer build it passed over.
  static std::optional<SavedData> GetDataFromSave(std::span<const std::uint8_t> dataFromLoad,
                                                  std::vector<std::string>* unknownMembers = nullptr);
  void SetLoaded(const SavedData& data);
  // Waits until every save taken so far is in the file (or failed); true
  // when the newest one was written.
  bool WaitForSaves(std::string* error = nullptr);
  // The newest save written since the last call that asked for the cloud
  // copy: its bytes exactly as they are in the file and its owner; none
  // otherwise.
  std::optional<persistence::CloudCopy> TakeCloudCopy();
  // How many saves have reached the file so far (the platform makes them
  // durable in the browser's storage when this grows).
  std::uint64_t SavesWritten();
  // How many saves could not be written so far; `lastErrorCode` gets the
  // errno of the newest failure (ENOSPC: the disk is full).
  std::uint64_t SavesFailed(int* lastErrorCode = nullptr);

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

 private:
  std::shared_ptr<persistence::SaveWriter> writer_;  // made with the first save
};

}  // namespace game
