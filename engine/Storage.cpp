#include "engine/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

Storage::Storage(fs::path dataDir) : dir_(std::move(dataDir)) {}

fs::path Storage::DefaultDataDir(const std::string& appName) {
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

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool Storage::WriteFileAtomic(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // A unique temporary name per writer, so two writers never share one.
  std::string tmpl = folder.string();
  tmpl += "/.";
  tmpl += file.filename().string();
  tmpl += ".XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file in " + folder.string());
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    errno = savedErrno;
    return Fail(error, "cannot write " + file.string());
  }
  if (::rename(tmpl.c_str(), file.c_str()) != 0) {
    savedErrno = errno;
    ::unlink(tmpl.c_str());
    errno = savedErrno;
    return Fail(error, "cannot replace " + file.string());
  }
  // Flush the folder so that the rename itself survives a power cut.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> Storage::ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
