#include "engine/Storage.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

// The system's calls live as long as the program: the pointer owns nothing.
Storage::Storage(fs::path dataDir)
    : dir_(std::move(dataDir)), calls_(std::shared_ptr<FileCalls>(), &FileCalls::System()) {}

fs::path Storage::DefaultDataDir(const std::string& appName) {
  // A relative XDG_DATA_HOME is ignored, as it would depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return fs::path(home) / ".local" / "share" / appName;
  return fs::current_path() / (appName + "-data");
}

bool Storage::EnsureExists(std::string* error) const {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec && error) *error = "cannot create " + dir_.string() + ": " + ec.message();
  return !ec;
}

namespace {

// Reads errno, so callers must reach it before another call changes that value.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool Fail(std::string* error, int* errorCode, const std::string& what) {
  if (errorCode) *errorCode = errno;
  return Fail(error, what);
}

bool WriteAll(FileCalls& calls, int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = calls.Write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

fs::path FolderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

}  // namespace

fs::path Storage::WriteTemporary(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error,
                                 FileCalls& calls, int* errorCode) {
  const fs::path folder = FolderOf(file);
  // A unique temporary name per writer, so two writers never share one.
  std::string tmpl = folder.string();
  tmpl += "/.";
  tmpl += file.filename().string();
  tmpl += ".XXXXXX";
  int fd = calls.CreateTemporary(tmpl);
  if (fd < 0) {
    Fail(error, errorCode, "cannot create a temporary file in " + folder.string());
    return {};
  }
  bool ok = WriteAll(calls, fd, bytes.data(), bytes.size()) && calls.Sync(fd) == 0;
  int savedErrno = errno;
  if (calls.Close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    calls.Remove(tmpl.c_str());
    errno = savedErrno;
    Fail(error, errorCode, "cannot write " + file.string());
    return {};
  }
  return tmpl;
}

bool Storage::MoveIntoPlace(const fs::path& temporary, const fs::path& file, std::string* error, FileCalls& calls,
                            int* errorCode) {
  if (calls.Rename(temporary.c_str(), file.c_str()) != 0) {
    int savedErrno = errno;
    calls.Remove(temporary.c_str());
    errno = savedErrno;
    return Fail(error, errorCode, "cannot replace " + file.string());
  }
  // Flush the folder so that the rename itself survives a power cut: until
  // then the folder may come back with the old name after a cut.
  if (calls.SyncFolder(FolderOf(file).c_str()) != 0) {
#ifndef __EMSCRIPTEN__
    // The browser's files last through its own sync to storage, not this.
    return Fail(error, errorCode, "cannot flush the folder of " + file.string());
#endif
  }
  return true;
}

bool Storage::WriteFileAtomic(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error,
                              FileCalls& calls, int* errorCode) {
  const fs::path temporary = WriteTemporary(file, bytes, error, calls, errorCode);
  return !temporary.empty() && MoveIntoPlace(temporary, file, error, calls, errorCode);
}

std::optional<std::vector<std::uint8_t>> Storage::ReadFile(const fs::path& file, std::string* error) {
  // Plain system calls: a stream would throw from deep inside its buffer
  // when reading fails (a folder in the file's place reads as EISDIR). A
  // named pipe would block the open, hence O_NONBLOCK; only regular files
  // are read.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot open " + file.string());
    return std::nullopt;
  }
  struct stat info {};
  // Checks the opened descriptor, not the path, so the file tested is the one read.
  if (::fstat(fd, &info) != 0) {
    Fail(error, "cannot read " + file.string());
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error) *error = file.string() + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a file");
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  try {
    // The size is only a hint; the loop reads until end of file.
    bytes.reserve(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail(error, "cannot read " + file.string());
        ::close(fd);
        return std::nullopt;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    if (error) *error = file.string() + " is too large to read";
    return std::nullopt;
  }
  ::close(fd);
  return bytes;
}

}  // namespace engine
