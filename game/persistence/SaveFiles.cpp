#include "game/persistence/SaveFiles.h"

#include <exception>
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
// a fresh name renamed into place, so a cut between steps loses at most
// the oldest backup, never the save.
void RotateBackups(const fs::path& dataDir, engine::FileCalls& calls) {
  std::error_code ec;
  const fs::path save = SaveFilePath(dataDir);
  if (!fs::exists(save, ec)) return;
  for (int n = kBackupCount - 1; n >= 1; --n) {
    if (fs::exists(BackupPath(dataDir, n), ec)) {
      calls.Rename(BackupPath(dataDir, n).c_str(), BackupPath(dataDir, n + 1).c_str());
    }
  }
  // Seven letters after the dot, so never the name of a temporary (six).
  const fs::path fresh = dataDir / (std::string(".") + kSaveFileName + ".backups");
  calls.Remove(fresh.c_str());
  bool made = calls.Link(save.c_str(), fresh.c_str()) == 0;
  if (!made) {
    // A file system without hard links (the browser's): a copy does the
    // same, slower. Our own read and write rather than fs::copy_file, whose
    // fallback brings all of the standard streams into the browser's code.
    auto bytes = engine::Storage::ReadFile(save);
    made = bytes && engine::Storage::WriteFileAtomic(fresh, *bytes, nullptr, calls);
  }
  if (made) calls.Rename(fresh.c_str(), BackupPath(dataDir, 1).c_str());
}

fs::path FreeAsideName(const fs::path& dataDir, const std::string& kind) {
  std::error_code ec;
  for (int n = 1; n <= 100000; ++n) {
    fs::path p = dataDir / (std::string(kSaveFileName) + "." + kind + "-" + std::to_string(n));
    // symlink_status: a dangling link is a name already taken too.
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) return p;
  }
  return {};
}

void RemoveLeftoverTemporaries(const fs::path& dataDir, engine::FileCalls& calls) {
  std::error_code ec;
  const std::string prefix = std::string(".") + kSaveFileName + ".";
  // Stepped with an error code: a folder that vanishes or cannot be read
  // midway ends the clean-up instead of throwing into the load.
  fs::directory_iterator it(dataDir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) calls.Remove(it->path().c_str());
  }
}

bool Decodes(const std::function<bool(std::span<const std::uint8_t>)>& decode, std::span<const std::uint8_t> bytes) {
  try {
    return decode(bytes);
  } catch (const std::exception&) {
    return false;  // out of memory on a hostile file, say: not a save
  }
}

}  // namespace

bool WriteSaveFile(const fs::path& dataDir, std::span<const std::uint8_t> bytes, std::string* error,
                   engine::FileCalls& calls, int* errorCode) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path save = SaveFilePath(dataDir);
  // The new bytes are safe before the backups move: a write that fails (a
  // full disk) leaves the backups as they were, instead of each failed
  // save pushing an older one out for a copy of the save in force.
  const fs::path temporary = engine::Storage::WriteTemporary(save, bytes, error, calls, errorCode);
  if (temporary.empty()) return false;
  RotateBackups(dataDir, calls);
  return engine::Storage::MoveIntoPlace(temporary, save, error, calls, errorCode);
}

fs::path KeepCopyAside(const fs::path& dataDir, const fs::path& file, const std::string& kind,
                       engine::FileCalls& calls) {
  const fs::path aside = FreeAsideName(dataDir, kind);
  if (aside.empty()) return {};
  bool kept = calls.Link(file.c_str(), aside.c_str()) == 0;
  if (!kept) {
    auto bytes = engine::Storage::ReadFile(file);
    return bytes && engine::Storage::WriteFileAtomic(aside, *bytes, nullptr, calls) ? aside : fs::path();
  }
  // The link must outlast a power cut before the file it keeps is replaced.
  return calls.SyncFolder(dataDir.c_str()) == 0 ? aside : fs::path();
}

LoadedSave ReadNewestSave(const fs::path& dataDir, const std::function<bool(std::span<const std::uint8_t>)>& decode,
                          engine::FileCalls& calls) {
  using Problem = LoadedSave::Problem;
  LoadedSave found;
  RemoveLeftoverTemporaries(dataDir, calls);
  const fs::path save = SaveFilePath(dataDir);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(save, ec);
  if (!fs::exists(status)) {
    found.problem = Problem::kMissing;
  } else {
    std::string why;
    auto bytes = engine::Storage::ReadFile(save, &why);
    if (bytes && Decodes(decode, *bytes)) {
      found.from = save;
      return found;
    }
    if (bytes) {
      found.problem = Problem::kDamaged;
    } else {
      std::error_code typeError;
      const fs::file_status target = fs::status(save, typeError);
      found.problem = fs::is_regular_file(target)  ? Problem::kUnreadable
                      : fs::is_directory(target) ? Problem::kFolder
                                                 : Problem::kNotAFile;
      found.why = why;
    }
    // Kept for whoever wants to look at it; the game goes on from a backup.
    fs::path aside = FreeAsideName(dataDir, "unreadable");
    if (!aside.empty() && calls.Rename(save.c_str(), aside.c_str()) == 0) {
      found.setAside = aside;
    } else {
      found.stuck = true;
    }
  }
  for (int n = 1; n <= kBackupCount; ++n) {
    auto bytes = engine::Storage::ReadFile(BackupPath(dataDir, n));
    if (bytes && Decodes(decode, *bytes)) {
      found.from = BackupPath(dataDir, n);
      found.backup = n;
      return found;
    }
  }
  return found;
}

}  // namespace game::persistence
