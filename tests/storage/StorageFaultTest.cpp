// A disk that fills up or will not be written: the player is told in the
// game's own words, plays on, keeps the save in force and its backups, and
// the next save after the trouble ends lands.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "PlayedGame.h"
#include "PowerCutDisk.h"
#include "engine/Storage.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SavedData.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using game::persistence::BackupPath;
using game::persistence::SaveFilePath;

constexpr const char* kFullText = "Storage full: progress not saved!";
constexpr const char* kReadOnlyText = "Storage is read-only: progress not saved!";

// The first factory's name in a save file; empty when it cannot be read.
std::string NameIn(const fs::path& file) {
  auto bytes = engine::Storage::ReadFile(file);
  if (!bytes) return {};
  auto saved = game::DataHandler::GetDataFromSave(*bytes);
  if (!saved) return {};
  for (const auto& factory : saved->factories) {
    if (factory.key == 0) return factory.factoryName;
  }
  return {};
}

struct Popup {
  bool shown;
  std::string text;
};

// Waits for the saves (written on a thread of their own), runs a few
// frames, so the game has looked at them, and reads the error pop-up.
Popup AfterAFrame(PlayedGame& game) {
  game.SavesLanded();
  game.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
  const nlohmann::json popup = game.Ask({{"cmd", "text"}, {"path", "Main/ErrorMenu/ErrorText"}});
  return {popup["shown"], popup["text"]};
}

class StorageFault : public ::testing::Test {
 protected:
  StorageFault() : disk(std::make_shared<PowerCutDisk>(folder.Path())), game(folder.Path(), disk) {}

  // Three saves, each naming the first factory anew: the save and two
  // backups to keep.
  void SaveThree() {
    // Each waited for: a save still waiting when the next comes is dropped.
    for (const char* name : {"Kept 1", "Kept 2", "Kept 3"}) {
      Rename(name);
      ASSERT_TRUE(game.SavesLanded());
    }
    ASSERT_EQ(NameIn(SaveFilePath(folder.Path())), "Kept 3");
    ASSERT_EQ(NameIn(BackupPath(folder.Path(), 1)), "Kept 2");
    ASSERT_EQ(NameIn(BackupPath(folder.Path(), 2)), "Kept 1");
  }
  void Rename(const std::string& name) {
    EXPECT_EQ(game.Do("renameFactory", {{"factory", 0}, {"name", name}})["ok"], true) << name;
  }
  // The save and its backups are as the three saves left them.
  void ExpectKept() {
    EXPECT_EQ(NameIn(SaveFilePath(folder.Path())), "Kept 3");
    EXPECT_EQ(NameIn(BackupPath(folder.Path(), 1)), "Kept 2");
    EXPECT_EQ(NameIn(BackupPath(folder.Path(), 2)), "Kept 1");
  }
  // Space or rights are back: the next save lands, the one in force
  // becomes backup 1.
  void ExpectNextSaveLands() {
    Rename("Back");
    std::string error;
    EXPECT_TRUE(game.SavesLanded(&error)) << error;
    EXPECT_EQ(NameIn(SaveFilePath(folder.Path())), "Back");
    EXPECT_EQ(NameIn(BackupPath(folder.Path(), 1)), "Kept 3");
  }

  TempDir folder;
  std::shared_ptr<PowerCutDisk> disk;
  PlayedGame game;
};

TEST_F(StorageFault, AFullDiskIsToldTheSaveAndBackupsStayAndTheNextSaveLands) {
  // Where the disk runs out: at once, a few bytes into the save, and most
  // of the way through it (a short write, then none).
  for (double share : {0.0, 0.01, 0.9}) {
    SCOPED_TRACE(share);
    SaveThree();
    disk->FillAfter(static_cast<std::int64_t>(share * static_cast<double>(fs::file_size(SaveFilePath(folder.Path())))));
    for (int attempt = 0; attempt < 3; ++attempt) Rename("Lost " + std::to_string(attempt));
    std::string error;
    EXPECT_FALSE(game.SavesLanded(&error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    const Popup popup = AfterAFrame(game);
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.text, kFullText);
    // Failed saves leave the backups alone: they do not push the older
    // saves out for copies of the one in force.
    ExpectKept();
    EXPECT_EQ(game.FirstFactoryName(), "Lost 2") << "the game plays on";
    disk->FillAfter(-1);
    ExpectNextSaveLands();
  }
}

TEST_F(StorageFault, AFolderThatRefusesWritesIsToldAndTheSaveStays) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{EROFS, kReadOnlyText}, {EACCES, kReadOnlyText}, {EIO, "Could not save progress!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    SaveThree();
    disk->RefuseChanges(c.error);
    Rename("Lost");
    EXPECT_FALSE(game.SavesLanded());
    const Popup popup = AfterAFrame(game);
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.text, c.text);
    ExpectKept();
    disk->RefuseChanges(0);
    ExpectNextSaveLands();
    game.Ask({{"cmd", "advance"}, {"seconds", 6}});  // the pop-up goes before the next case
  }
}

TEST_F(StorageFault, GoingOnFailingIsToldAgainOnlyOnceAMinute) {
  SaveThree();
  disk->FillAfter(0);
  Rename("Lost 1");
  EXPECT_TRUE(AfterAFrame(game).shown);
  game.Ask({{"cmd", "advance"}, {"seconds", 6}});
  Rename("Lost 2");  // an action a few seconds later: not told again yet
  EXPECT_FALSE(AfterAFrame(game).shown);
  // Within the next minute the autosave fails too, and is told then.
  bool toldAgain = false;
  for (int second = 0; second < 61 && !toldAgain; ++second) {
    game.Ask({{"cmd", "advance"}, {"seconds", 0.9}});
    toldAgain = AfterAFrame(game).shown;
  }
  EXPECT_TRUE(toldAgain);
  // A save that lands ends the trouble: the next failure is told at once.
  disk->FillAfter(-1);
  game.Ask({{"cmd", "advance"}, {"seconds", 6}});
  ExpectNextSaveLands();
  AfterAFrame(game);
  game.Ask({{"cmd", "advance"}, {"seconds", 6}});
  disk->FillAfter(0);
  Rename("Lost 4");
  EXPECT_TRUE(AfterAFrame(game).shown);
}

// The folder's own rights, where they bind: root writes anyway.
TEST(StorageFaultOnDisk, AReadOnlyDataFolderStartsThePlayerIsToldAndTheSaveStays) {
  if (::geteuid() == 0) GTEST_SKIP() << "run as root, which writes to a read-only folder all the same";
  TempDir folder;
  {
    PlayedGame first(folder.Path());
    EXPECT_EQ(first.Do("renameFactory", {{"factory", 0}, {"name", "Kept"}})["ok"], true);
    ASSERT_TRUE(first.SavesLanded());
  }
  ::chmod(folder.Path().c_str(), 0555);
  {
    PlayedGame second(folder.Path());
    EXPECT_EQ(second.StartError(), "");
    EXPECT_EQ(second.FirstFactoryName(), "Kept");
    const Popup popup = AfterAFrame(second);
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.text, kReadOnlyText);
    EXPECT_EQ(second.Do("renameFactory", {{"factory", 0}, {"name", "Lost"}})["ok"], true);
    EXPECT_FALSE(second.SavesLanded());
  }
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(NameIn(SaveFilePath(folder.Path())), "Kept");
}

}  // namespace
}  // namespace testing_support
