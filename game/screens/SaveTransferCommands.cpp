/*
 * Moves a whole game between the running session and a save file. Both commands go the same way:
 * `FromFields` reads the path, `CheckCommand` refuses what cannot be done, and `ApplyCommand` does
 * the work. The apply uses the `DataHandler`, the platform hooks in `SaveTransfer` and the decoded
 * save without testing them again, so it must follow a check that passed on the same command.
 */
#include "game/screens/SaveTransferCommands.h"


#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/SaveWriter.h"
#include "game/persistence/SavedData.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

constexpr const char* kNotStarted = "the game has not started";

// A missing path becomes an empty one, which the export takes as a wish for a download.
Result<std::string> OptionalPath(const CommandFields& fields) {
  if (!fields.contains("path")) return std::string();
  return TextField(fields, "path");
}

}  // namespace

Result<ExportSave> ExportSave::FromFields(const CommandFields& fields) {
  Result<std::string> path = OptionalPath(fields);
  if (!path) return Result<ExportSave>::Fail(path.error());
  return ExportSave{*path};
}

CommandResult CheckCommand(Session& session, const ExportSave& command) {
  if (DataHandler::Instance() == nullptr) return CommandResult::Refused(kNotStarted);
  const SaveTransfer* transfer = session.Find<SaveTransfer>();
  // A named path needs no `SaveTransfer` at all; an empty one needs its download hook.
  if (command.path.empty() && !(transfer && transfer->offerDownload)) return CommandResult::Refused("No file chosen!");
  return CommandResult::Done();
}

CommandResult ApplyCommand(Session& session, const ExportSave& command) {
  persistence::EncodedSave encoded = persistence::EncodeSave(DataHandler::Instance()->TakeStampedSnapshot());
  std::string error = encoded.error;
  if (error.empty() && command.path.empty()) {
    error = session.Get<SaveTransfer>().offerDownload(kExportedSaveName, encoded.bytes);
    if (error.empty()) return CommandResult::Answer(kExportedSaveName);
  } else if (error.empty() && engine::Storage::WriteFileAtomic(command.path, encoded.bytes, &error)) {
    return CommandResult::Answer(command.path);
  }
  // An encoding error skips both branches, and a failed download or write falls through, so one
  // message serves the three.
  return CommandResult::Refused("The save could not be exported: " + error);
}

Result<ImportSave> ImportSave::FromFields(const CommandFields& fields) {
  Result<std::string> path = TextField(fields, "path");
  if (!path) return Result<ImportSave>::Fail(path.error());
  if (path->empty()) return Result<ImportSave>::Fail("No file chosen!");
  ImportSave command;
  command.path = *path;
  return command;
}

CommandResult CheckCommand(Session& session, const ImportSave& command) {
  const SaveTransfer* transfer = session.Find<SaveTransfer>();
  if (DataHandler::Instance() == nullptr || !(transfer && transfer->replaceRunningGame)) {
    return CommandResult::Refused(kNotStarted);
  }
  // Cleared before reading, so a second check that fails cannot leave an earlier save for the
  // apply to use.
  command.checked.reset();
  auto bytes = persistence::ReadImportedFile(command.path);
  if (!bytes) return CommandResult::Refused(bytes.error());
  Result<SavedData> saved = persistence::ReadImportedSave(*bytes);
  if (!saved) return CommandResult::Refused(saved.error());
  command.checked = std::make_shared<const SavedData>(std::move(*saved));
  return CommandResult::Done();
}

CommandResult ApplyCommand(Session& session, const ImportSave& command) {
  DataHandler& data = *DataHandler::Instance();
  // The game in force goes into the file first, so that the backup the
  // import leaves behind is the game as the player left it, not an older
  // save.
  data.Save(false);
  std::string error;
  // A failure here ends the import before the file is overwritten or the running game replaced.
  if (!data.WaitForSaves(&error)) return CommandResult::Refused("Your game could not be saved first: " + error);
  auto written = data.NormalWriteToFile(*command.checked);
  if (!written) return CommandResult::Refused("The save could not be written: " + written.error());
  // The rebuild comes after the write has succeeded, so a refused write leaves the player in the
  // old game.
  session.Get<SaveTransfer>().replaceRunningGame(*command.checked);
  return CommandResult::Done();
}

void AddSaveTransferCommands(CommandBook& book) {
  book.Add<ExportSave>();
  book.Add<ImportSave>();
}

}  // namespace game
