// A player's sessions of saves and restarts, with the power cut at every
// call the save path makes and at random ones. Each cut's disk is laid out
// as a folder and a new game starts on it: it must go on from the last
// save that was written or from the one being written, never from a new
// game once a save had been written, never from a torn file, and it must
// be able to save again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "PowerCutDisk.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

// One step of a player's play: rename the first factory (each command
// saves, and each name tells one save from another), or quit and start
// the game again on the same folder.
struct Step {
  enum Kind { kRename, kRestart } kind;
  std::string name;
};

// What a new game may start from after a cut at some moment of the play.
struct Expected {
  std::string written;   // the last save known to be in the file, else a new game's name
  bool anyWritten = false;
  std::string inFlight;  // the save being made at that moment, if any

  std::string Tag() const { return nlohmann::json{{"w", written}, {"a", anyWritten}, {"f", inFlight}}.dump(); }
  static Expected FromTag(const std::string& tag) {
    const nlohmann::json j = nlohmann::json::parse(tag);
    return {j["w"], j["a"], j["f"]};
  }
};

// Plays the steps, telling the disk before each save what a cut then may
// leave. Stops at a cut; the answer is what was expected at the cut, or at
// the end.
// What the first factory is called in a new game.
const std::string& NewGameName() {
  static const std::string name = [] {
    TempDir folder;
    return PlayedGame(folder.Path()).FirstFactoryName();
  }();
  return name;
}

Expected Play(const std::filesystem::path& folder, PowerCutDisk& disk, std::shared_ptr<PowerCutDisk> calls,
              const std::vector<Step>& steps) {
  Expected now;
  now.written = NewGameName();  // what a cut before any save gives
  std::unique_ptr<PlayedGame> game;
  auto attempt = [&](const std::string& name) {
    now.inFlight = name;
    disk.SetTag(now.Tag());
  };
  auto settle = [&] {
    const bool landed = game->SavesLanded();
    if (disk.IsCut()) return false;
    EXPECT_TRUE(landed) << now.inFlight;
    now.written = now.inFlight;
    now.anyWritten = true;
    now.inFlight.clear();
    disk.SetTag(now.Tag());
    return true;
  };
  // A start loads and saves at once: the save it makes holds what it loaded.
  auto start = [&] {
    attempt(now.written);
    game.reset();
    game = std::make_unique<PlayedGame>(folder, calls);
    EXPECT_EQ(game->StartError(), "");
    const std::string name = game->FirstFactoryName();
    EXPECT_EQ(name, now.written) << "a start before any cut";
    return settle();
  };
  disk.SetTag(now.Tag());
  bool going = start();
  for (std::size_t i = 0; going && i < steps.size(); ++i) {
    if (steps[i].kind == Step::kRestart) {
      going = start();
    } else {
      attempt(steps[i].name);
      EXPECT_EQ(game->Do("renameFactory", {{"factory", 0}, {"name", steps[i].name}})["ok"], true);
      going = settle();
    }
  }
  game.reset();
  return now;
}

// Starts new games on the folders a cut can leave and checks them against
// what was expected; alike folders with alike expectations are started once.
class CutChecker {
 public:
  using Lay = std::function<void(const std::filesystem::path&, PowerCutDisk::Names)>;
  using Files = std::function<std::map<std::string, std::vector<std::uint8_t>>(PowerCutDisk::Names)>;

  // False on a fault (already reported).
  bool Check(const Expected& expected, const Lay& lay, const Files& files, const std::string& where) {
    ++cuts_;
    bool sound = true;
    for (PowerCutDisk::Names names : {PowerCutDisk::Names::kAsFlushed, PowerCutDisk::Names::kAsLeft}) {
      auto key = std::make_pair(files(names), expected.Tag());
      auto known = results_.find(key);
      if (known == results_.end()) {
        TempDir image;
        lay(image.Path(), names);
        known = results_.emplace(std::move(key), StartOn(image.Path(), expected, names, where)).first;
      }
      sound = sound && known->second;
    }
    faults_ += !sound;
    return sound;
  }
  int Cuts() const { return cuts_; }
  int Faults() const { return faults_; }
  std::size_t FoldersStarted() const { return results_.size(); }

 private:
  static bool StartOn(const std::filesystem::path& folder, const Expected& expected, PowerCutDisk::Names names,
                      const std::string& where) {
    const std::string at =
        where + (names == PowerCutDisk::Names::kAsFlushed ? ", names as flushed" : ", names as left");
    PlayedGame after(folder);
    EXPECT_EQ(after.StartError(), "") << at;
    const std::string name = after.FirstFactoryName();
    const bool allowed = name == expected.written || (!expected.inFlight.empty() && name == expected.inFlight);
    EXPECT_TRUE(allowed) << at << ": started from \"" << name << "\"; the last save written was \""
                         << expected.written << "\", the one being written \"" << expected.inFlight << "\"";
    // Once a save is in the file the next start says nothing: the save
    // itself loads, never a backup behind a torn or missing file.
    const std::string notice = after.StartNotice();
    const bool quiet = !expected.anyWritten || notice.empty();
    EXPECT_TRUE(quiet) << at << ": " << notice;
    std::string error;
    const bool saves = after.SavesLanded(&error);
    EXPECT_TRUE(saves) << at << ": " << error;
    return allowed && quiet && saves;
  }

  int cuts_ = 0, faults_ = 0;
  std::map<std::pair<std::map<std::string, std::vector<std::uint8_t>>, std::string>, bool> results_;
};

std::vector<Step> FixedPlay() {
  return {{Step::kRename, "Save 1"}, {Step::kRename, "Save 2"}, {Step::kRename, "Save 3"},
          {Step::kRename, "Save 4"}, {Step::kRestart, ""},      {Step::kRename, "Save 5"},
          {Step::kRename, "Save 6"}, {Step::kRestart, ""},      {Step::kRename, "Save 7"}};
}

std::vector<Step> RandomPlay(std::mt19937& random) {
  std::vector<Step> steps;
  const int count = std::uniform_int_distribution<int>(1, 10)(random);
  for (int i = 1; i <= count; ++i) {
    if (std::uniform_int_distribution<int>(0, 3)(random) == 0) steps.push_back({Step::kRestart, ""});
    steps.push_back({Step::kRename, "Save " + std::to_string(i)});
  }
  return steps;
}

// How many random plays to cut: QS_POWER_CUTS for a long run.
int RandomCuts() {
  const char* text = std::getenv("QS_POWER_CUTS");
  return text != nullptr ? std::atoi(text) : 30;
}

void Report(const CutChecker& checker, const std::string& what) {
  std::printf("power cuts: %d (%s); folders started: %zu (each cut can leave two); faulty cuts: %d\n", checker.Cuts(),
              what.c_str(), checker.FoldersStarted(), checker.Faults());
}

// One play kept before every call: the cut at each of them.
void CutAtEveryCall(bool links) {
  CutChecker checker;
  TempDir folder;
  auto disk = std::make_shared<PowerCutDisk>(folder.Path());
  if (!links) disk->RefuseLinks();
  disk->KeepEveryMoment();
  Play(folder.Path(), *disk, disk, FixedPlay());
  for (std::int64_t n = 0; n < disk->Moments() && checker.Faults() <= 5; ++n) {
    checker.Check(
        Expected::FromTag(disk->TagAt(n)),
        [&](const std::filesystem::path& into, PowerCutDisk::Names names) { disk->WriteImageAt(n, into, names); },
        [&](PowerCutDisk::Names names) { return disk->ImageAt(n, names); }, "cut after call " + std::to_string(n));
  }
  Report(checker, "one at each call of the play");
  EXPECT_EQ(checker.Faults(), 0);
}

TEST(PowerCut, EveryCallCutStartsFromTheLastSaveOrTheOneBeingWritten) { CutAtEveryCall(true); }

// Backups are copies where the file system has no hard links.
TEST(PowerCut, EveryCallCutWithoutHardLinksStartsFromTheLastSaveOrTheOneBeingWritten) { CutAtEveryCall(false); }

// Random plays cut for real at a random call: from there on every call
// fails, as on a disk whose power went, and the game must bear that too.
TEST(PowerCut, RandomPlaysCutAtRandomCallsStartFromTheLastSaveOrTheOneBeingWritten) {
  CutChecker checker;
  std::mt19937 random(20270104);
  const int cuts = RandomCuts();
  for (int i = 0; i < cuts && checker.Faults() <= 5; ++i) {
    const std::vector<Step> steps = RandomPlay(random);
    std::int64_t length = 0;
    {
      TempDir folder;
      auto disk = std::make_shared<PowerCutDisk>(folder.Path());
      Play(folder.Path(), *disk, disk, steps);
      length = disk->Calls();
    }
    TempDir folder;
    auto disk = std::make_shared<PowerCutDisk>(folder.Path());
    const bool links = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    if (!links) disk->RefuseLinks();
    const std::int64_t n = std::uniform_int_distribution<std::int64_t>(0, length - 1)(random);
    disk->CutAfter(n);
    Expected expected = Play(folder.Path(), *disk, disk, steps);
    ASSERT_TRUE(disk->IsCut());
    checker.Check(
        expected, [&](const std::filesystem::path& into, PowerCutDisk::Names names) { disk->WriteImage(into, names); },
        [&](PowerCutDisk::Names names) { return disk->ImageFiles(names); },
        "random play " + std::to_string(i) + ", cut after call " + std::to_string(n));
  }
  Report(checker, "random plays, each cut once at a random call");
  EXPECT_EQ(checker.Faults(), 0);
}

}  // namespace
}  // namespace testing_support
