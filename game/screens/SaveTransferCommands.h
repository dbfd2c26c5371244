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
// scene's rebuild for a state brought in, and the platform's ways of
// handing a file to the player and taking one from them (the browser's
// download and file picker) where there are such.
struct SaveTransfer {
  std::function<void(const SavedData&)> replaceRunningGame;
  // Offers the bytes as a file of that name; empty on success, else why not.
  std::function<std::string(const std::string& name, const std::vector<std::uint8_t>& bytes)> offerDownload;
  // Lets the player pick a file; calls back, in a later frame, with the
  // path of a copy of it that lasts as long as the call. A cancelled pick
  // calls nothing.
  using FileChosen = std::function<void(const std::string& path)>;
  std::function<void(FileChosen)> chooseFile;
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
