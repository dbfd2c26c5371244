#include "game/persistence/SaveFiles.h"

#include <system_error>

#include "engine/Storage.h"

namespace game::persistence {

namespace fs = std::filesystem;

fs::path SaveFilePath(const fs::path& dataDir) { return dataDir / kSaveFileName; }

fs::path BackupPath(const fs::path& dataDir, int n) {
  return dataDir / (std::string(kSaveFileName) + "." + std::to_string(n));
}

namespace {

// The previous save becomes backup 1. Each step is a rename or a link onto
// a fresh name renamed into place, so a kill between steps loses at most
// the oldest backup, never the save.
void RotateBackups(const fs::path& dataDir) {
  std::error_code ec;
  const fs::path save = SaveFilePath(dataDir);
  if (!fs::exists(save, ec)) return;
  for (int n = kBackupCount - 1; n >= 1; --n) {
    if (fs::exists(BackupPath(dataDir, n), ec)) fs::rename(BackupPath(dataDir, n), BackupPath(dataDir, n + 1), ec);
  }
  const fs::path fresh = dataDir / (std::string(".") + kSaveFileName + ".backup");
  fs::remove(fresh, ec);
  fs::create_hard_link(save, fresh, ec);
  if (ec) {
    // A file system without hard links: a copy does the same, slower.
    ec.clear();
    fs::copy_file(save, fresh, fs::copy_options::overwrite_existing, ec);
  }
  if (!ec) fs::rename(fresh, BackupPath(dataDir, 1), ec);
}

fs::path FreeAsideName(const fs::path& dataDir) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path p = dataDir / (std::string(kSaveFileName) + ".unreadable-" + std::to_string(n));
    if (!fs::exists(p, ec) && !ec) return p;
    if (n > 100000) return {};
  }
}

void RemoveLeftoverTemporaries(const fs::path& dataDir) {
  std::error_code ec;
  const std::string prefix = std::string(".") + kSaveFileName + ".";
  // Stepped with an error code: a folder that vanishes or cannot be read
  // midway ends the clean-up instead of throwing into the load.
  std::error_code removeError;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), removeError);
  }
}

}  // namespace

bool WriteSaveFile(const fs::path& dataDir, std::span<const std::uint8_t> bytes, std::string* error) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  RotateBackups(dataDir);
  return engine::Storage::WriteFileAtomic(SaveFilePath(dataDir), bytes, error);
}

std::optional<LoadedSave> ReadNewestSave(const fs::path& dataDir,
                                         const std::function<bool(std::span<const std::uint8_t>)>& decode) {
  LoadedSave found;
  RemoveLeftoverTemporaries(dataDir);
  const fs::path save = SaveFilePath(dataDir);
  std::error_code ec;
  if (fs::exists(save, ec)) {
    auto bytes = engine::Storage::ReadFile(save);
    if (bytes && decode(*bytes)) {
      found.from = save;
      return found;
    }
    // Kept for whoever wants to look at it; the game goes on from a backup.
    fs::path aside = FreeAsideName(dataDir);
    if (!aside.empty()) {
      fs::rename(save, aside, ec);
      if (!ec) found.setAside = aside;
    }
  }
  for (int n = 1; n <= kBackupCount; ++n) {
    auto bytes = engine::Storage::ReadFile(BackupPath(dataDir, n));
    if (bytes && decode(*bytes)) {
      found.from = BackupPath(dataDir, n);
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace game::persistence
