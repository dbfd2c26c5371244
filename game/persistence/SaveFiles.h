#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/FileCalls.h"

namespace game::persistence {

// The save file and its backups in the persistent data folder:
//   saveFile.Quillspark            the save
//   saveFile.Quillspark.1 .2 .3    the saves before it, newest first
//   saveFile.Quillspark.unreadable-N  saves that could not be read, kept aside
//   saveFile.Quillspark.newer-N       saves of a newer build, kept before this one saves over them
inline constexpr const char* kSaveFileName = "saveFile.Quillspark";
inline constexpr int kBackupCount = 3;

std::filesystem::path SaveFilePath(const std::filesystem::path& dataDir);
std::filesystem::path BackupPath(const std::filesystem::path& dataDir, int n);

// Replaces the save with `bytes` so that a kill or power cut at any moment
// leaves a readable save: the new bytes go into a flushed temporary file,
// the save before becomes backup 1 (a hard link, the older backups move
// down one), the temporary is renamed over the save and the folder
// flushed. On failure (a full disk) the save in force and its backups stay
// as they were, `error` says why and `errorCode` holds the errno.
bool WriteSaveFile(const std::filesystem::path& dataDir, std::span<const std::uint8_t> bytes, std::string* error,
                   engine::FileCalls& calls = engine::FileCalls::System(), int* errorCode = nullptr);

// Keeps `file` beside the save as saveFile.Quillspark.<kind>-N, a name not
// yet taken (a hard link, else a copy), lasting through a power cut. The
// name kept, or empty when it could not be.
std::filesystem::path KeepCopyAside(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                    const std::string& kind, engine::FileCalls& calls = engine::FileCalls::System());

// What loading found: the file the game goes on from, and what was wrong
// with the save itself when that was not it.
struct LoadedSave {
  enum class Problem {
    kNone,        // the save itself was loaded
    kMissing,     // there was no save
    kFolder,      // a folder stands in its place
    kNotAFile,    // something else that is not a file (a pipe, a broken link)
    kUnreadable,  // a file that could not be opened or read
    kDamaged,     // a file that was read but holds no save
  };

  std::filesystem::path from;  // the file the save came from; empty when none could be read
  int backup = 0;              // 0: the save itself, else the number of the backup loaded
  Problem problem = Problem::kNone;
  std::string why;                 // the system's reason when it could not be read
  std::filesystem::path setAside;  // where the unusable save was moved, if it was
  bool stuck = false;              // the unusable save could not be moved out of the way

  explicit operator bool() const { return !from.empty(); }
};

// Reads the newest save that `decode` accepts: the save itself, else the
// backups newest first. Whatever stands at the save's path and cannot be
// used (a damaged file, an unreadable one, a folder) is moved aside under
// a name of its own (never over another file) before the backups are
// tried, so the next save cannot overwrite it and is not blocked by it.
// Leftover temporary files of an interrupted write are removed. Never
// throws: a decoder that throws counts as a refusal.
LoadedSave ReadNewestSave(const std::filesystem::path& dataDir,
                          const std::function<bool(std::span<const std::uint8_t>)>& decode,
                          engine::FileCalls& calls = engine::FileCalls::System());

}  // namespace game::persistence
