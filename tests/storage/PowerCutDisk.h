#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FileCalls.h"

namespace testing_support {

// File calls over a real folder that also keep what a disk would still
// hold after a power cut at any moment: the bytes of each file as of its
// last flush, and the folder's names as of the folder's last flush. The
// game runs on the real folder as usual; a test then asks for the folder a
// cut would have left, and starts a new game on that.
//
// Made for one flat folder (the game's data folder): what the folder
// holds when the disk is made counts as flushed.
class PowerCutDisk final : public engine::FileCalls {
 public:
  explicit PowerCutDisk(std::filesystem::path folder);

  // What the folder's names come back as after a cut. Either is possible:
  // the system may have written the folder's changes before the flush was
  // asked, but never a file's bytes it was not asked to flush (the classic
  // empty file after a rename).
  enum class Names {
    kAsFlushed,  // as of the folder's last flush
    kAsLeft,     // every rename, link and removal made it
  };

  // From the call after `count` calls on, the power is gone: every call
  // fails with EIO and changes nothing, and the disk keeps what it held.
  void CutAfter(std::int64_t count);
  bool IsCut() const;
  // Writes fail with ENOSPC once `bytes` more have been written (a short
  // write first, as a real full disk gives); negative: room again.
  void FillAfter(std::int64_t bytes);
  // Every call that would change the folder fails with this errno
  // (EROFS, EACCES); 0 lets them through again.
  void RefuseChanges(int error);

  // Hard links fail with EPERM, as on a file system without them (the
  // browser's), so backups are made by copying.
  void RefuseLinks();

  std::int64_t Calls() const;

  // Keeps what a cut would leave before every call from now on, each with
  // the tag in force then (what the test was doing), so that one run gives
  // the folder of a cut at every call.
  void KeepEveryMoment();
  void SetTag(std::string tag);
  // The moments kept: moment n is the disk after n calls.
  std::int64_t Moments() const;
  std::string TagAt(std::int64_t moment) const;

  // Lays out in `into` (an empty folder) what the disk held at the cut,
  // or now when there was none. A file whose bytes were never flushed comes
  // back torn: the first half of what was written.
  void WriteImage(const std::filesystem::path& into, Names names) const;
  std::map<std::string, std::vector<std::uint8_t>> ImageFiles(Names names) const;
  // The same at a moment kept.
  void WriteImageAt(std::int64_t moment, const std::filesystem::path& into, Names names) const;
  // The files of that folder, by name, to tell alike folders apart.
  std::map<std::string, std::vector<std::uint8_t>> ImageAt(std::int64_t moment, Names names) const;

  int CreateTemporary(std::string& pathTemplate) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Link(const char* from, const char* to) override;
  int Remove(const char* file) override;
  int SyncFolder(const char* folder) override;

 private:
  using FileId = std::uint64_t;
  struct Image {
    std::map<std::string, FileId> flushedNames, leftNames;
    std::map<FileId, std::vector<std::uint8_t>> flushedBytes, leftBytes;
    std::string tag;
  };
  static std::map<std::string, std::vector<std::uint8_t>> Files(const Image& image, Names names);
  static void Lay(const Image& image, const std::filesystem::path& into, Names names);

  // With the lock: false (errno set) when the power is gone.
  bool Powered();
  Image AtCutOrNow() const;
  bool MayChange();
  FileId IdOf(std::uint64_t inode);
  std::map<std::string, FileId> ListFolder();
  Image Now();

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::int64_t calls_ = 0;
  std::int64_t cutAfter_ = -1;
  std::int64_t roomLeft_ = -1;
  int refusal_ = 0;
  bool refuseLinks_ = false;
  bool cut_ = false;
  FileId nextId_ = 1;
  std::map<std::uint64_t, FileId> idOfInode_;
  std::map<std::string, FileId> flushedNames_;
  std::map<FileId, std::vector<std::uint8_t>> flushedBytes_;
  Image atCut_;
  bool keepEveryMoment_ = false;
  std::string tag_;
  std::vector<Image> moments_;
};

}  // namespace testing_support
