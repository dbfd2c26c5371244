#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace engine {

// The calls a durable write makes to the file system, behind one seam so a
// test can stand between the game and the disk: forget what was not flushed
// when the power goes, or run out of room at a chosen byte. Each answers as
// the system call does: -1 (or a short count) with errno set on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // mkstemp: `pathTemplate` ends in XXXXXX and becomes the name made.
  virtual int CreateTemporary(std::string& pathTemplate) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Link(const char* from, const char* to) = 0;
  virtual int Remove(const char* file) = 0;
  // Makes the folder's entries (names made, renamed, linked, removed) last.
  virtual int SyncFolder(const char* folder) = 0;

  // The plain system calls.
  static FileCalls& System();
};

}  // namespace engine
