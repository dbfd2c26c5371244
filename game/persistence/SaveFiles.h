#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::persistence {

// The save file and its backups in the persistent data folder:
//   saveFile.Quillspark            the save
//   saveFile.Quillspark.1 .2 .3    the saves before it, newest first
//   saveFile.Quillspark.unreadable-N  saves that could not be read, kept aside
inline constexpr const char* kSaveFileName = "saveFile.Quillspark";
inline constexpr int kBackupCount = 3;

std::filesystem::path SaveFilePath(const std::filesystem::path& dataDir);
std::filesystem::path BackupPath(const std::filesystem::path& dataDir, int n);

// Replaces the save with `bytes` so that a kill or power cut at any moment
// leaves a readable save: the save before it becomes backup 1 (a hard
// link, the older backups move down one), then the new bytes go in
// through a flushed temporary file renamed over the save. On failure
// (a full disk) the save in force stays as it was and `error` says why.
bool WriteSaveFile(const std::filesystem::path& dataDir, std::span<const std::uint8_t> bytes, std::string* error);

// What loading found.
struct LoadedSave {
  std::filesystem::path from;      // the file the save came from
  std::filesystem::path setAside;  // where an unreadable save was moved, if one was
};

// Reads the newest save that `decode` accepts: the save itself, else the
// backups newest first. A save file that is there but unreadable is moved
// aside under a name of its own (never over another file) before the
// backups are tried, so the next save cannot overwrite it. Leftover
// temporary files of an interrupted write are removed. Null when there is
// no readable save at all.
std::optional<LoadedSave> ReadNewestSave(const std::filesystem::path& dataDir,
                                         const std::function<bool(std::span<const std::uint8_t>)>& decode);

}  // namespace game::persistence
