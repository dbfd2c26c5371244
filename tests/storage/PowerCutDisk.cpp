/*
 * Passes file calls on to the real folder while keeping a second account in memory of what has
 * been flushed: bytes by file id, and names by the id they point to. Each overridden call first
 * asks Powered(), directly or through MayChange(), which counts it and decides whether it may go
 * ahead. Sync() and SyncFolder() bring the flushed account up to date; writes, renames and
 * removals change only the real folder. Now() freezes both accounts into an Image, and Files()
 * works out from one what a cut would leave. One mutex guards the shared state.
 */
#include "PowerCutDisk.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Storage.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Half is rounded down: 5 bytes come back as 2, and a single byte as an empty file.
std::vector<std::uint8_t> Torn(const std::vector<std::uint8_t>& bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

// Zero stands for "not a regular file" as well as for a failed lookup; lstat does not follow a
// symbolic link, so a link gives zero too.
std::uint64_t InodeOf(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_ino : 0;
}

}  // namespace

PowerCutDisk::PowerCutDisk(fs::path folder) : folder_(std::move(folder)) {
  std::lock_guard lock(mutex_);
  flushedNames_ = ListFolder();
  for (const auto& [name, id] : flushedNames_) {
    flushedBytes_[id] = engine::Storage::ReadFile(folder_ / name).value_or(std::vector<std::uint8_t>{});
  }
}

// The count runs from the making of the disk, not from this call. CutAfter(0) on a fresh disk
// fails its first call; a negative count sets no cut.
void PowerCutDisk::CutAfter(std::int64_t count) {
  std::lock_guard lock(mutex_);
  cutAfter_ = count;
}

bool PowerCutDisk::IsCut() const {
  std::lock_guard lock(mutex_);
  return cut_;
}

void PowerCutDisk::FillAfter(std::int64_t bytes) {
  std::lock_guard lock(mutex_);
  roomLeft_ = bytes;
}

void PowerCutDisk::RefuseChanges(int error) {
  std::lock_guard lock(mutex_);
  refusal_ = error;
}

void PowerCutDisk::RefuseLinks() {
  std::lock_guard lock(mutex_);
  refuseLinks_ = true;
}

std::int64_t PowerCutDisk::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void PowerCutDisk::KeepEveryMoment() {
  std::lock_guard lock(mutex_);
  keepEveryMoment_ = true;
}

void PowerCutDisk::SetTag(std::string tag) {
  std::lock_guard lock(mutex_);
  tag_ = std::move(tag);
}

std::int64_t PowerCutDisk::Moments() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::int64_t>(moments_.size());
}

std::string PowerCutDisk::TagAt(std::int64_t moment) const {
  std::lock_guard lock(mutex_);
  return moments_.at(static_cast<std::size_t>(moment)).tag;
}

bool PowerCutDisk::Powered() {
  // Kept before the count goes up and before the call acts, so the image shows the disk without
  // this call's effect.
  if (keepEveryMoment_ && !cut_) moments_.push_back(Now());
  ++calls_;
  // With cutAfter_ at 3, calls 1 to 3 pass and the fourth finds calls_ at 4: the image is taken
  // then, before that call can touch the folder.
  if (!cut_ && cutAfter_ >= 0 && calls_ > cutAfter_) {
    atCut_ = Now();
    cut_ = true;
  }
  // Set last, because Now() reads the folder and may change errno.
  if (cut_) errno = EIO;
  return !cut_;
}

bool PowerCutDisk::MayChange() {
  // Power is asked first, so a refused call still counts, and after a cut EIO wins over the
  // refusal.
  if (!Powered()) return false;
  if (refusal_ != 0) errno = refusal_;
  return refusal_ == 0;
}

PowerCutDisk::FileId PowerCutDisk::IdOf(std::uint64_t inode) {
  auto [it, added] = idOfInode_.try_emplace(inode, nextId_);
  if (added) ++nextId_;
  return it->second;
}

std::map<std::string, PowerCutDisk::FileId> PowerCutDisk::ListFolder() {
  std::map<std::string, FileId> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::uint64_t inode = InodeOf(it->path());
    if (inode == 0) continue;  // folders and links: not the save's business
    // Must be looked up before IdOf(), which enters the inode and would make any file seem known.
    const bool known = idOfInode_.count(inode) != 0;
    const FileId id = IdOf(inode);
    // A file made behind this disk's back (by the system's own calls, which
    // flush what they write) counts as flushed as it stands.
    if (!known) flushedBytes_[id] = engine::Storage::ReadFile(it->path()).value_or(std::vector<std::uint8_t>{});
    names[it->path().filename().string()] = id;
  }
  return names;
}

PowerCutDisk::Image PowerCutDisk::Now() {
  Image image;
  image.flushedNames = flushedNames_;
  image.leftNames = ListFolder();
  // Copied after ListFolder(), which can add flushed bytes for files it has just met.
  image.flushedBytes = flushedBytes_;
  image.tag = tag_;
  for (const auto& [name, id] : image.leftNames) {
    image.leftBytes[id] = engine::Storage::ReadFile(folder_ / name).value_or(std::vector<std::uint8_t>{});
  }
  return image;
}

std::map<std::string, std::vector<std::uint8_t>> PowerCutDisk::Files(const Image& image, Names which) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& [name, id] : which == Names::kAsFlushed ? image.flushedNames : image.leftNames) {
    std::vector<std::uint8_t>& bytes = files[name];
    // Flushed bytes win over later unflushed writes. A file of 100 bytes never flushed comes back
    // with its first 50, and one with no bytes on either side comes back empty.
    if (auto flushed = image.flushedBytes.find(id); flushed != image.flushedBytes.end()) {
      bytes = flushed->second;
    } else if (auto left = image.leftBytes.find(id); left != image.leftBytes.end()) {
      bytes = Torn(left->second);
    }
  }
  return files;
}

void PowerCutDisk::Lay(const Image& image, const fs::path& into, Names names) {
  for (const auto& [name, bytes] : Files(image, names)) engine::Storage::WriteFileAtomic(into / name, bytes);
}

// Takes the lock itself, and the mutex is not recursive, so callers must not hold it.
PowerCutDisk::Image PowerCutDisk::AtCutOrNow() const {
  std::lock_guard lock(mutex_);
  // Now() only reads the folder; it notes files it meets for the first time.
  return cut_ ? atCut_ : const_cast<PowerCutDisk*>(this)->Now();
}

void PowerCutDisk::WriteImage(const fs::path& into, Names names) const { Lay(AtCutOrNow(), into, names); }

std::map<std::string, std::vector<std::uint8_t>> PowerCutDisk::ImageFiles(Names names) const {
  return Files(AtCutOrNow(), names);
}

void PowerCutDisk::WriteImageAt(std::int64_t moment, const fs::path& into, Names names) const {
  std::lock_guard lock(mutex_);
  Lay(moments_.at(static_cast<std::size_t>(moment)), into, names);
}

std::map<std::string, std::vector<std::uint8_t>> PowerCutDisk::ImageAt(std::int64_t moment, Names names) const {
  std::lock_guard lock(mutex_);
  return Files(moments_.at(static_cast<std::size_t>(moment)), names);
}

int PowerCutDisk::CreateTemporary(std::string& pathTemplate) {
  std::lock_guard lock(mutex_);
  if (!MayChange()) return -1;
  int fd = ::mkstemp(pathTemplate.data());
  struct stat info {};
  // IdOf() would return the old id for a reused inode number, and with it the old file's flushed
  // bytes, so an unflushed file would pass for a flushed one.
  if (fd >= 0 && ::fstat(fd, &info) == 0) {
    // A new file, even where the system hands out a number it used before.
    idOfInode_[info.st_ino] = nextId_++;
  }
  return fd;
}

ssize_t PowerCutDisk::Write(int fd, const void* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  if (!MayChange()) return -1;
  if (roomLeft_ == 0) {
    errno = ENOSPC;
    return -1;
  }
  // With room for 10, a write of 25 is cut to 10 and returns 10; the next finds no room and fails
  // with ENOSPC.
  if (roomLeft_ > 0 && static_cast<std::int64_t>(size) > roomLeft_) size = static_cast<std::size_t>(roomLeft_);
  ssize_t n = ::write(fd, data, size);
  // A negative roomLeft_ means no limit and must stay as it is.
  if (n > 0 && roomLeft_ > 0) roomLeft_ -= n;
  return n;
}

int PowerCutDisk::Sync(int fd) {
  std::lock_guard lock(mutex_);
  if (!Powered()) return -1;
  struct stat info {};
  if (::fsync(fd) != 0 || ::fstat(fd, &info) != 0) return -1;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  // pread leaves the descriptor's offset alone, so later writes go on where they were. The
  // descriptor must be readable, as one from mkstemp is.
  if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return -1;
  flushedBytes_[IdOf(info.st_ino)] = std::move(bytes);
  return 0;
}

int PowerCutDisk::Close(int fd) {
  std::lock_guard lock(mutex_);
  const bool powered = Powered();
  // The descriptor goes either way: the process lives on after the cut.
  int result = ::close(fd);
  // Set again because ::close may have changed errno since Powered() set it.
  if (!powered) errno = EIO;
  return powered ? result : -1;
}

int PowerCutDisk::Rename(const char* from, const char* to) {
  std::lock_guard lock(mutex_);
  return MayChange() ? ::rename(from, to) : -1;
}

int PowerCutDisk::Link(const char* from, const char* to) {
  std::lock_guard lock(mutex_);
  if (!MayChange()) return -1;
  if (refuseLinks_) {
    errno = EPERM;
    return -1;
  }
  // Both names share an inode and so an id: bytes flushed through one count for the other.
  return ::link(from, to);
}

int PowerCutDisk::Remove(const char* file) {
  std::lock_guard lock(mutex_);
  // The flushed bytes stay on record, so the file can still come back under its old name until the
  // folder is flushed.
  return MayChange() ? ::unlink(file) : -1;
}

int PowerCutDisk::SyncFolder(const char* folder) {
  std::lock_guard lock(mutex_);
  if (!Powered()) return -1;
  if (engine::FileCalls::System().SyncFolder(folder) != 0) return -1;
  // Paths are compared as spelled, so the folder must be given just as it was to the constructor;
  // a trailing slash makes it differ.
  if (fs::path(folder) == folder_) flushedNames_ = ListFolder();
  return 0;
}

}  // namespace testing_support
