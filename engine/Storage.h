#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/FileCalls.h"

namespace engine {

// The persistent data folder of the game and whole-file writes that
// survive a crash or a kill at any moment.
class Storage {
 public:
  explicit Storage(std::filesystem::path dataDir = {});

  // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app>-data.
  static std::filesystem::path DefaultDataDir(const std::string& appName);

  // The folder itself, created on first use.
  const std::filesystem::path& PersistentDataPath() const { return dir_; }
  bool EnsureExists(std::string* error = nullptr) const;

  // The calls this folder's writes go through: the system's unless a test
  // put its own in.
  void UseFileCalls(std::shared_ptr<FileCalls> calls) { calls_ = std::move(calls); }
  const std::shared_ptr<FileCalls>& Calls() const { return calls_; }

  // Writes the file so that it holds either the old bytes or the new ones,
  // never a mix, and once it returns true, keeps them through a power cut:
  // a temporary file in the same folder is written and flushed, renamed
  // over the target, and the folder is flushed. On failure the old file
  // stays as it was, the temporary is removed, `error` says why and
  // `errorCode` holds the errno (ENOSPC for a full disk, say).
  static bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr, FileCalls& calls = FileCalls::System(),
                              int* errorCode = nullptr);
  // WriteFileAtomic in two halves, for a caller with work between the new
  // bytes being safe and their replacing the file. The first gives the
  // flushed temporary's name, or empty on failure (nothing left behind).
  static std::filesystem::path WriteTemporary(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                              std::string* error, FileCalls& calls, int* errorCode = nullptr);
  // The temporary renamed over `file` and the folder flushed; when the
  // rename fails the temporary is removed. A folder that cannot be flushed
  // is a failure too, though the file was replaced: its lasting is unsure.
  static bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file,
                            std::string* error, FileCalls& calls, int* errorCode = nullptr);
  // The whole file, or none when it cannot be read (missing, a folder or
  // anything else that is not a file, no permission, a read error); then
  // `error` says why. Never throws and never blocks on a pipe.
  static std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file,
                                                           std::string* error = nullptr);

 private:
  std::filesystem::path dir_;
  std::shared_ptr<FileCalls> calls_;
};

}  // namespace engine
