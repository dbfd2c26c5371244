/*
 * Forwards each call straight to POSIX through one shared, stateless object; results and errno
 * reach the caller as they are, so short or interrupted writes are the caller's to continue.
 */
#include "engine/FileCalls.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

class SystemFileCalls final : public FileCalls {
 public:
  int CreateTemporary(std::string& pathTemplate) override { return ::mkstemp(pathTemplate.data()); }
  ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
  int Sync(int fd) override { return ::fsync(fd); }
  int Close(int fd) override { return ::close(fd); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  int Link(const char* from, const char* to) override { return ::link(from, to); }
  int Remove(const char* file) override { return ::unlink(file); }
  int SyncFolder(const char* folder) override {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    // The close below may overwrite errno, so the value fsync left is held across it.
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return result;
  }
};

}  // namespace

// Built on the first call; callers borrow the reference and must not delete it.
FileCalls& FileCalls::System() {
  static SystemFileCalls calls;
  return calls;
}

}  // namespace engine
