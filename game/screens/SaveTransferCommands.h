#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Command.h"

namespace game {

struct SavedData;

// What the running game lends the save's export and import: the main
// scene's rebuild for a state brought in, and the platform's way of handing
// a file to the player (the browser's download) where there is one.
struct SaveTransfer {
  std::function<void(const SavedData&)> replaceRunningGame;
  // Offers the bytes as a file of that name; empty on success, else why not.
  std::function<std::string(const std::string& name, const std::vector<std::uint8_t>& bytes)> offerDownload;
};

// The name an exported save is offered under.
inline constexpr const char* kExportedSaveName = "Quillspark.save";

// Writes the whole game, as it stands now, as a save file at `path`; with
// no path, offers it as a download where the platform can. Answers where
// it went.
struct ExportSave {
  static constexpr const char* kName = "exportSave";
  std::string path;
  static Result<ExportSave> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const ExportSave& command);
CommandResult ApplyCommand(Session& session, const ExportSave& command);

// Replaces the game with the save file at `path`. The check reads and
// decodes the whole file, so a bad one is refused before anything changes;
// the game in force is saved first and kept as the backup before it.
struct ImportSave {
  static constexpr const char* kName = "importSave";
  std::string path;
  // The save the check read, for the apply that follows it.
  mutable std::shared_ptr<const SavedData> checked;
  static Result<ImportSave> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const ImportSave& command);
CommandResult ApplyCommand(Session& session, const ImportSave& command);

void AddSaveTransferCommands(CommandBook& book);

}  // namespace game
