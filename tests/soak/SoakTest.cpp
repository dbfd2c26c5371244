// A busy game of four active factories runs through the real loop for game
// hours at a tenth of a second a frame: every autosave reads back equal,
// record for record, to the state it was taken from, and the belts' item
// pool stops growing once the lines are full. The resident size and the
// pool are written out each game hour.
//
// QS_SOAK_HOURS sets a longer run than the suite's (48 for the long soak,
// best on the release build, whose memory is the phone's); QS_SOAK_CURVE
// names a file for the hourly figures.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Storage.h"
#include "game/animation/BeltWorld.h"
#include "game/core/Command.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/scene/MainScene.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/GameLoop.h"
#include "game/simulation/PowerBudget.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace game {
namespace {

double HoursFromEnvironment() {
  const char* value = std::getenv("QS_SOAK_HOURS");
  return value && *value ? std::stod(value) : 1.0;
}

// The heap the process holds in use, in KiB: unlike the resident size it
// does not count what the allocator keeps for later.
long HeapInUseKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// The resident size of this process, in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

std::string Canonical(const SavedData& saved) { return nrbf::CanonicalJson(persistence::BuildSaveGraph(saved)); }

// Where two records first differ, with a little on each side: the records
// of a full game run to megabytes.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return {};
  const std::size_t from = i > 120 ? i - 120 : 0;
  return "at " + std::to_string(i) + ": ..." + a.substr(from, 240) + "...\n against ..." + b.substr(from, 240) + "...";
}

class Soak : public testing_support::GameTest {
 protected:
  Soak() {
    // The clock a save stamps stands still, to be known beside it.
    const std::int64_t now = SystemUtcNowTicks();
    session().utcNowTicks = [now] { return now; };
    EXPECT_EQ(StartGame(session()), "");
    testing_support::DismissWelcomeMenu(session());
    // Stars enough for three more factories; each gets the starter lines.
    DataHandler::Instance()->contractStars = 1e7;
    PutStarterLines();
    for (int id = 1; id <= 3; ++id) {
      Done("buyFactory", nlohmann::json::object());
      Done("openFactory", {{"factory", id}});
      PutStarterLines();
      Done("activateFactory", {{"factory", id}});
    }
    Done("openFactory", {{"factory", 0}});
    // Power for all four, or nothing would run.
    for (int i = 0; i < 20 && !PowerBudget::Of(session()).HasEnoughPower(); ++i) Done("buyPower", nlohmann::json::object());
    EXPECT_TRUE(PowerBudget::Of(session()).HasEnoughPower());
  }
  void Done(const std::string& name, const nlohmann::json& fields) {
    const CommandResult r = session().Get<CommandBook>().Do(session(), name, fields);
    ASSERT_TRUE(r.done) << name << ": " << r.reason;
  }
  void PutStarterLines() {
    app::Options options;
    options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
    ASSERT_EQ(app::ApplyStartOptions(options), "");
  }
};

TEST_F(Soak, EveryAutosaveReadsBackAsTheGameStoodAndThePoolsStopGrowing) {
  const double hours = HoursFromEnvironment();
  constexpr float kFrame = 0.1f;
  const long framesPerHour = static_cast<long>(3600 / kFrame);
  std::FILE* curve = nullptr;
  if (const char* path = std::getenv("QS_SOAK_CURVE")) curve = std::fopen(path, "w");
  if (curve) std::fprintf(curve, "hour heap_kib resident_kib pool_items moving_items saves\n");

  DataHandler& data = *DataHandler::Instance();
  GameLoopTimers& timers = GameLoopTimers::Of(session());
  BeltWorld* belts = BeltsOf(session());
  ASSERT_NE(belts, nullptr);
  // The background step falls half-way between two autosaves, so that the
  // state at the end of a frame that saved is the state the save took.
  timers.resourceLoop = GameLoopTimers::kResourceInterval / 2;
  std::vector<std::size_t> poolByHour;
  int saves = 0;
  const long frames = static_cast<long>(hours * static_cast<double>(framesPerHour));
  for (long frame = 1; frame <= frames; ++frame) {
    const float before = timers.time;
    session().RunFrame(kFrame);
    if (timers.time < before) {
      // The autosave fired this frame: the state as it stands now is what
      // the file must hold once written.
      SavedData taken = TakeSnapshot(data);
      taken.logOutTime = session().utcNowTicks();  // the save stamps the clock
      const std::string expected = Canonical(taken);
      std::string error;
      ASSERT_TRUE(data.WaitForSaves(&error)) << error;
      auto bytes = engine::Storage::ReadFile(persistence::SaveFilePath(session().Options().dataDir));
      ASSERT_TRUE(bytes) << "the autosave at frame " << frame << " is missing";
      auto graph = persistence::DecodeCompressedGraph(*bytes);
      ASSERT_TRUE(graph) << "the autosave at frame " << frame << " does not read: " << graph.error();
      ASSERT_TRUE(persistence::ReadSaveGraph(*graph)) << "the autosave at frame " << frame << " holds no game";
      const std::string difference = FirstDifference(nrbf::CanonicalJson(*graph), expected);
      ASSERT_EQ(difference, "") << "the autosave at frame " << frame << " is not the game";
      ++saves;
    }
    if (frame % framesPerHour == 0) {
      poolByHour.push_back(belts->Pool().ItemsMade());
      if (curve) {
        std::fprintf(curve, "%ld %ld %ld %zu %zu %d\n", frame / framesPerHour, HeapInUseKiB(), ResidentKiB(),
                     belts->Pool().ItemsMade(),
                     belts->MovingItems(), saves);
        std::fflush(curve);
      }
    }
  }
  if (curve) std::fclose(curve);
  EXPECT_GE(saves, static_cast<int>(hours * 60) - 1);
  // The lines fill within the first hour; after it the pool has all the
  // items it will ever need.
  if (poolByHour.size() >= 2) {
    EXPECT_EQ(poolByHour.back(), poolByHour.front());
  }
}

}  // namespace
}  // namespace game
