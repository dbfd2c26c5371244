// A whole-file write through file calls that fail at one step: the write
// says so with the step's errno, and leaves the old file and no temporary,
// except where the file was already replaced and only its lasting is unsure.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/FileCalls.h"
#include "engine/Storage.h"
#include "support/TempDir.h"

namespace engine {
namespace {

enum class Step { kCreate, kWrite, kSync, kClose, kRename, kSyncFolder };

// The system's calls, but one step fails with `error`.
class FailingCalls final : public FileCalls {
 public:
  FailingCalls(Step step, int error) : step_(step), error_(error) {}
  int CreateTemporary(std::string& t) override { return Fails(Step::kCreate) ? -1 : System().CreateTemporary(t); }
  ssize_t Write(int fd, const void* d, std::size_t n) override { return Fails(Step::kWrite) ? -1 : System().Write(fd, d, n); }
  int Sync(int fd) override { return Fails(Step::kSync) ? -1 : System().Sync(fd); }
  int Close(int fd) override {
    System().Close(fd);
    return Fails(Step::kClose) ? -1 : 0;
  }
  int Rename(const char* a, const char* b) override { return Fails(Step::kRename) ? -1 : System().Rename(a, b); }
  int Link(const char* a, const char* b) override { return System().Link(a, b); }
  int Remove(const char* f) override { return System().Remove(f); }
  int SyncFolder(const char* f) override { return Fails(Step::kSyncFolder) ? -1 : System().SyncFolder(f); }

 private:
  bool Fails(Step step) {
    if (step != step_) return false;
    errno = error_;
    return true;
  }
  Step step_;
  int error_;
};

TEST(StorageCalls, AFailedStepIsAFailedWriteWithItsErrno) {
  const struct {
    Step step;
    int error;
    const char* says;
    bool replaced;  // the rename was done before the failure
  } cases[] = {
      {Step::kCreate, EACCES, "cannot create a temporary file", false},
      {Step::kWrite, ENOSPC, "cannot write", false},
      {Step::kSync, EIO, "cannot write", false},
      {Step::kClose, EIO, "cannot write", false},
      {Step::kRename, EROFS, "cannot replace", false},
      // The new bytes are in place, but a cut may still bring the old name
      // back: not a write that can be counted on.
      {Step::kSyncFolder, EIO, "cannot flush the folder", true},
  };
  const std::vector<std::uint8_t> before(100, 1), after(50, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    testing_support::TempDir dir;
    const auto file = dir.Path() / "save.bin";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, before));
    FailingCalls calls(c.step, c.error);
    std::string error;
    int code = 0;
    EXPECT_FALSE(Storage::WriteFileAtomic(file, after, &error, calls, &code));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(code, c.error);
    EXPECT_EQ(Storage::ReadFile(file), c.replaced ? after : before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary is left";
  }
}

}  // namespace
}  // namespace engine
