// What keeps progress: unreadable saves kept aside, backups to fall back
// on, and a failed write that leaves the save in force.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "game/persistence/Gzip.h"
#include "game/persistence/SavedData.h"
#include "game/persistence/LoadNotice.h"
#include "game/simulation/StartNotice.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using persistence::BackupPath;

// The stream is a temporary, so the file is closed by the end of the statement and its bytes are
// there for the next call. An existing file is replaced.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// The usual course is to save through SaveStars, spoil files in DataDir(), call Restart() and look
// at the loaded state. contractStars is the mark that tells which save was loaded; 0 means a new
// game.
class SaveFileSafety : public testing_support::SaveTest {
 protected:
  // Saves with contractStars = `stars`.
  void SaveStars(double stars) {
    Data().contractStars = stars;
    SaveNow();
  }
  std::string Notice() { return session().Get<StartNotice>().Text(); }
  // Finds files by the marker in their names. Directory order is unspecified, so callers use the
  // count, or the one entry when there is just one.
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
  // A well-formed graph whose root is not a save. Gzipped, it passes both decoders and must be
  // turned down for its class; bare, it is not gzip at all.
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
    // The one-byte fallback keeps a failed read from matching the empty contents of the first row.
    EXPECT_EQ(engine::Storage::ReadFile(aside[0]).value_or(std::vector<std::uint8_t>{1}), c.bytes);
  }
}

// Anything at the save's path that cannot be read: the game still starts,
// moves it aside (never over another file), says so, and saves again.
TEST_F(SaveFileSafety, WhateverStandsInTheSavesPlaceTheGameStartsAndMovesItAside) {
  const struct {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
    const char* notice;
  } cases[] = {
      {"a folder",
       [](const fs::path& p) {
         fs::create_directories(p / "inside");
         return true;
       },
       "Your save could not be read: a folder stands in its place, and no backup could be read either: a new game "
       "began. The folder was renamed "},
      {"a named pipe", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; },
       "Your save could not be read: something that is not a file stands in its place"},
      {"a file whose reading fails",
       [](const fs::path& p) {
         // Opens like a file and answers every read with an I/O error.
         fs::create_symlink("/proc/self/mem", p);
         return true;
       },
       "Your save could not be opened, and no backup could be read either: a new game began. The damaged file was "
       "kept beside it as "},
      {"a file without read permission",
       [](const fs::path& p) {
         WriteBytes(p, Text("secret"));
         fs::permissions(p, fs::perms::none);
         return geteuid() != 0;  // root reads it all the same
       },
       "Your save could not be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    if (!c.make(SaveFile())) continue;
    Restart();
    EXPECT_FALSE(Data().alreadyLoaded);
    EXPECT_EQ(Notice().rfind(c.notice, 0), 0u) << Notice();
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(Notice().find(aside[0].filename().string()), std::string::npos) << Notice();
    // symlink_status looks at the entry itself, where exists on the path alone would follow the
    // link of the /proc/self/mem row. Nothing may be left in the save's place.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveFile())));
    SaveStars(3);
    Restart();
    EXPECT_EQ(Data().contractStars, 3);
    EXPECT_EQ(Notice(), "");
  }
}

TEST_F(SaveFileSafety, TheStartSaysWhichSaveWasUsedAndHowOld) {
  constexpr std::int64_t kMinute = 60 * kTicksPerSecond;
  const struct {
    const char* name;
    std::function<void(const fs::path& dataDir)> damage;
    double stars;
    std::string notice;  // the start of it; the set-aside file's path follows
  } cases[] = {
      {"a clean save", [](const fs::path&) {}, 2, ""},
      {"a damaged save beside its backup",
       [](const fs::path& d) { WriteBytes(persistence::SaveFilePath(d), Text("damaged")); }, 1,
       "Your save could not be read; the backup from 12 minutes ago was loaded. The damaged file was kept beside it "
       "as "},
      {"a damaged save and damaged backups",
       [](const fs::path& d) {
         WriteBytes(persistence::SaveFilePath(d), Text("damaged"));
         WriteBytes(BackupPath(d, 1), Text("damaged too"));
       },
       0,
       "Your save could not be read, and no backup could be read either: a new game began. The damaged file was "
       "kept beside it as "},
      {"a missing save beside its backup", [](const fs::path& d) { fs::remove(persistence::SaveFilePath(d)); }, 1,
       "Your save was missing; the backup from 12 minutes ago was loaded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    SetNow(kNow);
    SaveStars(1);
    SetNow(kNow + 5 * kMinute);
    SaveStars(2);
    c.damage(DataDir());
    // The first save becomes backup 1 when the second is made. Its age counts from when it was
    // saved, 12.5 minutes before, not from when it became a backup, 7.5 minutes before, and is
    // rounded down to the 12 in the notices.
    SetNow(kNow + 12 * kMinute + 30 * kTicksPerSecond);
    Restart();
    EXPECT_EQ(Data().contractStars, c.stars);
    EXPECT_EQ(Notice().rfind(c.notice, 0), 0u) << Notice();
    // These rows set a file aside under a name known only now, so the whole text is compared here,
    // up to the final full stop.
    if (c.notice.find("kept beside it as") != std::string::npos) {
      ASSERT_EQ(SetAside().size(), 1u);
      EXPECT_EQ(Notice(), c.notice + SetAside()[0].filename().string() + ".");
    }
  }
}

TEST(LoadNotice, AgesInThePlayersWords) {
  constexpr std::int64_t kMinute = 60LL * 10000000LL;
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "less than a minute ago"}, {kMinute - 1, "less than a minute ago"}, {kMinute, "1 minute ago"},
      {12 * kMinute + 59 * 10000000LL, "12 minutes ago"}, {119 * kMinute, "119 minutes ago"},
      {120 * kMinute, "2 hours ago"}, {47 * 60 * kMinute, "47 hours ago"}, {48 * 60 * kMinute, "2 days ago"},
  };
  // Ages are rounded down, so 12 minutes 59 seconds is 12 minutes. Minutes run to 119, hours start
  // at 120 minutes and run to 47, and days start at 48 hours.
  for (auto [ticks, text] : cases) EXPECT_EQ(persistence::DescribeAge(ticks), text) << ticks;
}

TEST(LoadNotice, ABackupFromTheFutureIsLoadedWithoutAnAge) {
  persistence::LoadedSave found;
  found.from = "saveFile.Quillspark.1";
  found.backup = 1;
  found.problem = persistence::LoadedSave::Problem::kDamaged;
  found.stuck = true;
  // The backup's time, 2000, is later than the present, 1000, so no age is given. stuck adds the
  // sentence about the file that stayed in place.
  EXPECT_EQ(persistence::DescribeLoad(found, 2000, 1000),
            "Your save could not be read; a backup was loaded. It could not be moved aside; the next save replaces it.");
}

TEST_F(SaveFileSafety, TheLastSavesAreKeptAsBackupsNewestFirst) {
  // Each save pushes the older ones down a place, and three backups are kept: after five saves the
  // file holds 5, the backups hold 4, 3 and 2, and 1 is gone.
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
  // Leaves 3 in the save, 2 in backup 1 and 1 in backup 2. With the first two damaged, the load
  // must go on to backup 2.
  for (double stars : {1, 2, 3}) SaveStars(stars);
  WriteBytes(SaveFile(), Text("damaged"));
  WriteBytes(BackupPath(DataDir(), 1), Text("damaged too"));
  Restart();
  EXPECT_EQ(Data().contractStars, 1);  // backup 2
  // Only the save itself is set aside; the damaged backup is not.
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
  // The name is the save's own with a dot before it and a suffix after it. A half-written file
  // like this must neither be loaded nor kept.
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
  // Past the limit the kernel sends SIGXFSZ, which kills the process by default; with the signal
  // ignored, the write returns an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Only the soft limit is lowered. The hard one stays, so the old value can be put back without
  // special rights.
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  Data().contractStars = 2;
  Data().Save(false);
  std::string error;
  // The wait hands back the failure of Save(false), as false and a message.
  const bool written = Data().WaitForSaves(&error);
  const auto direct = Data().NormalWriteToFile(SavedData{});
  SavedData replacement;
  replacement.contractStars = 99;
  const auto replaced = Data().Save(replacement);
  // The limit and the handler go back before the results are checked, which is why those are kept
  // in locals. A failing ASSERT returns from the test at once and would leave the limit on for the
  // tests after it.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  ASSERT_FALSE(direct);
  EXPECT_FALSE(direct.error().empty());
  EXPECT_FALSE(replaced) << "a direct write that fails is the caller's to see";
  EXPECT_EQ(Data().contractStars, 2) << "and it leaves the live state alone";
  // The file still holds the first save: neither 2 nor 99 reached it.
  EXPECT_EQ(DataHandler::GetDataFromSave(*engine::Storage::ReadFile(SaveFile()))->contractStars, 1);

  SaveStars(3);
  Restart();
  EXPECT_EQ(Data().contractStars, 3);
}

}  // namespace
}  // namespace game
