#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/services/GamePlatform.h"

namespace game {

class Session;
struct SavedData;

// The cloud copy of the save: one cloud saved game of the signed-in player,
// named after them, holding the local save file byte for byte. Written when
// a save that may go to the cloud asks for it while a player is signed in,
// and read right after a sign-in to decide whether it replaces the local
// save. Nothing of it is ever shown to the player: whatever the platform
// answers, the game carries on with the local save.
class CloudSaving {
 public:
  static constexpr const char* kNameSuffix = "KPX.Quillspark";

  // How the cloud copy has gone this run, for the state report.
  struct Report {
    bool initialLoadDone = false;
    bool inSaveAction = false;
    std::uint64_t savesSent = 0;     // commits started
    std::uint64_t savesDropped = 0;  // cloud copies dropped while another was in flight
    std::string lastStatus = "none";  // the last step's outcome (see docs/driver.md)
    std::string lastLoad = "none";    // what the last cloud read decided
  };

  // The saved game's name: the player's id followed by the suffix.
  static std::string SaveName(const std::string& playerId);

  // Writes the cloud copy, unless one is already in flight (then dropped).
  static void SaveData(Session& session, std::vector<std::uint8_t> bytes);
  // Opens the saved game for writing or reading; the mode is the open's
  // own, kept with its callback.
  static void OpenSave(Session& session, bool saving);
  static void SaveGameOpen(Session& session, bool saving, GamePlatform::Status status,
                           const GamePlatform::CloudGame& game);
  static void SaveCallBack(Session& session, GamePlatform::Status status);
  static void LoadCallBack(Session& session, GamePlatform::Status status, std::span<const std::uint8_t> bytes);
  // The cloud copy cannot be reached: the local save stays in force.
  static void FailedToGrabCloudSave(Session& session);

  // The cloud check of this start has ended, one way or the other: the
  // loading screen waits for it.
  static bool IsInitiallyLoaded(Session& session);
  // The sign-in has ended without a player: there is no cloud to check.
  static void MarkInitiallyLoaded(Session& session);
  static bool InSaveAction(Session& session);

  // Once a frame: the cloud copy of a save the background writer has just
  // written goes to the cloud when a player is signed in by then.
  static void SendWrittenSave(Session& session);

  // Where the main scene runs, a cloud state that replaces the local one
  // must also rebuild what the scene made of the old one: the scene sets
  // how. Unset, the start sequence is still to come and does it.
  static void SetRunningGameReplacer(Session& session, std::function<void(const SavedData&)> replace);

  static const Report& GetReport(Session& session);
};

}  // namespace game
