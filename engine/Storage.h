#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

  // Writes the file so that it holds either the old bytes or the new ones,
  // never a mix: a temporary file in the same folder is written and flushed,
  // renamed over the target, and the folder is flushed. On failure the old
  // file stays as it was, the temporary is removed and `error` says why.
  static bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);
  // The whole file, or none when it cannot be read (missing, a folder or
  // anything else that is not a file, no permission, a read error); then
  // `error` says why. Never throws and never blocks on a pipe.
  static std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file,
                                                           std::string* error = nullptr);

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
