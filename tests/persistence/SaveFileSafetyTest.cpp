// What keeps progress: unreadable saves kept aside, backups to fall back
// on, and a failed write that leaves the save in force.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "game/persistence/Gzip.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using persistence::BackupPath;

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

class SaveFileSafety : public testing_support::SaveTest {
 protected:
  // Saves with contractStars = `stars`.
  void SaveStars(double stars) {
    Data().contractStars = stars;
    SaveNow();
  }
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(DataDir())) {
      if (e.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(e.path());
    }
    return found;
  }
};

TEST_F(SaveFileSafety, AFirstStartWithoutAFileIsANewGame) {
  EXPECT_FALSE(Data().alreadyLoaded);
  EXPECT_EQ(Data().contractStars, 0);
  EXPECT_TRUE(Data().factories.empty());
  EXPECT_EQ(Data().logins, 0);
  EXPECT_FALSE(Data().userId);
}

TEST_F(SaveFileSafety, UnreadableFilesLoadAsNoSaveAndAreKeptAside) {
  auto records = *nrbf::Write(testing_support::BuildMonoSample());
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"zero bytes", {}},
      {"not gzip", Text("this is no save file")},
      {"gzip of text", persistence::GzipCompress(Text("hello, world"))},
      {"gzip of a graph of another class", persistence::GzipCompress(records)},
      {"records without gzip", records},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    WriteBytes(SaveFile(), c.bytes);
    EXPECT_FALSE(DataHandler::GetDataFromSave(c.bytes));
    Restart();
    EXPECT_FALSE(Data().alreadyLoaded);
    EXPECT_EQ(Data().contractStars, 0);
    // The next save writes a new file; the unreadable one stays as it was.
    SaveStars(3);
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Storage::ReadFile(aside[0]).value_or(std::vector<std::uint8_t>{1}), c.bytes);
  }
}

TEST_F(SaveFileSafety, TheLastSavesAreKeptAsBackupsNewestFirst) {
  for (double stars : {1, 2, 3, 4, 5}) SaveStars(stars);
  const std::pair<fs::path, double> expected[] = {
      {SaveFile(), 5}, {BackupPath(DataDir(), 1), 4}, {BackupPath(DataDir(), 2), 3}, {BackupPath(DataDir(), 3), 2}};
  for (const auto& [file, stars] : expected) {
    auto saved = DataHandler::GetDataFromSave(*engine::Storage::ReadFile(file));
    ASSERT_TRUE(saved) << file;
    EXPECT_EQ(saved->contractStars, stars) << file;
  }
  EXPECT_FALSE(fs::exists(BackupPath(DataDir(), 4)));
}

TEST_F(SaveFileSafety, ADamagedSaveFallsBackToTheNewestReadableBackup) {
  for (double stars : {1, 2, 3}) SaveStars(stars);
  WriteBytes(SaveFile(), Text("damaged"));
  WriteBytes(BackupPath(DataDir(), 1), Text("damaged too"));
  Restart();
  EXPECT_EQ(Data().contractStars, 1);  // backup 2
  ASSERT_EQ(SetAside().size(), 1u);
  // A later start finds the backups still there, and a second damaged save
  // goes aside under a name of its own.
  WriteBytes(SaveFile(), Text("damaged again"));
  Restart();
  EXPECT_EQ(Data().contractStars, 1);
  EXPECT_EQ(SetAside().size(), 2u);
}

TEST_F(SaveFileSafety, AMissingSaveBesideBackupsLoadsTheNewestBackup) {
  for (double stars : {1, 2}) SaveStars(stars);
  fs::remove(SaveFile());
  Restart();
  EXPECT_EQ(Data().contractStars, 1);
}

TEST_F(SaveFileSafety, LeftoverTemporaryFilesAreRemovedAtLoad) {
  SaveStars(1);
  const fs::path leftover = DataDir() / ".saveFile.Quillspark.Ab12Cd";
  WriteBytes(leftover, Text("half a save"));
  Restart();
  EXPECT_EQ(Data().contractStars, 1);
  EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(SaveFileSafety, AFailedWriteKeepsTheSaveInForceAndTheNextSaveTriesAgain) {
  SaveStars(1);
  // A file size limit makes every write fail as a full disk would, even
  // for root.
  struct rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  Data().contractStars = 2;
  Data().Save(false);
  std::string error;
  const bool written = Data().WaitForSaves(&error);
  const auto direct = Data().NormalWriteToFile(SavedData{});
  SavedData replacement;
  replacement.contractStars = 99;
  const auto replaced = Data().Save(replacement);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  ASSERT_FALSE(direct);
  EXPECT_FALSE(direct.error().empty());
  EXPECT_FALSE(replaced) << "a direct write that fails is the caller's to see";
  EXPECT_EQ(Data().contractStars, 2) << "and it leaves the live state alone";
  EXPECT_EQ(DataHandler::GetDataFromSave(*engine::Storage::ReadFile(SaveFile()))->contractStars, 1);

  SaveStars(3);
  Restart();
  EXPECT_EQ(Data().contractStars, 3);
}

}  // namespace
}  // namespace game
