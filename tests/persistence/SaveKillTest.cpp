// A child process saves a full factory in a loop; the parent kills it at
// random moments. After every kill the save must load, holding the last
// save the child saw written or the one it was writing: never lost, never
// half written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "bench/FullFactoryState.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/SaveWriter.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

constexpr int kKills = 120;
constexpr double kPerRun = 1e6;  // stars = run * kPerRun + save number: unique and rising

[[noreturn]] void SaveForever(DataHandler& data, int run, int reportFd) {
  for (int i = 1;; ++i) {
    data.contractStars = run * kPerRun + i;
    data.Save(false);
    if (data.WaitForSaves()) {
      double written = data.contractStars;
      (void)!write(reportFd, &written, sizeof written);
    }
  }
}

class SaveKill : public testing_support::SaveTest {};

TEST_F(SaveKill, EveryKillLeavesTheLastSaveOrTheOneBefore) {
  // Contracts, research and a factory of 400 nodes: big enough that a kill
  // often lands inside a write, small enough for many kills in a few seconds.
  full_factory::DefineContent();
  full_factory::FillState(Data(), 0);
  FactoryData& factory = Data().factories.insert_or_assign(0, FactoryData(0)).first->second;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) factory.updateData->AddElement({x, y}, 0).dependors.push_back({x + 1, y});
  }
  // The kills spread over about three saves' time. No save has run in this
  // process, so it has no worker thread to lose in the fork; each child
  // starts its own.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(persistence::EncodeSave(TakeSnapshot(Data())).error.empty());
  const auto saveMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMs(1, std::max<int>(10, 3 * static_cast<int>(saveMs.count())));
  // The save in force: the one the last check loaded, or a newer one a
  // child saw written since.
  double durable = -1;
  int loadedFromInFlight = 0, runsThatSaved = 0;
  for (int run = 1; run <= kKills; ++run) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(Data(), run, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
    double reported = 0;
    double lastThisRun = -1;
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) lastThisRun = reported;
    close(fds[0]);
    if (lastThisRun >= 0) durable = lastThisRun, ++runsThatSaved;
    const double inFlight = lastThisRun >= 0 ? lastThisRun + 1 : run * kPerRun + 1;

    std::optional<SavedData> loaded;
    auto found = persistence::ReadNewestSave(DataDir(), [&loaded](std::span<const std::uint8_t> bytes) {
      loaded = DataHandler::GetDataFromSave(bytes);
      return loaded.has_value();
    });
    if (durable < 0 && !found) continue;  // killed before the first save ever finished
    ASSERT_TRUE(found) << "run " << run << ": no readable save";
    EXPECT_TRUE(found.setAside.empty()) << "run " << run << ": the save was unreadable";
    EXPECT_EQ(found.from, SaveFile()) << "run " << run;
    const double stars = loaded->contractStars;
    EXPECT_TRUE(stars == durable || stars == inFlight)
        << "run " << run << ": loaded " << stars << ", in force " << durable << ", in flight " << inFlight;
    loadedFromInFlight += stars == inFlight;
    durable = stars;
    ASSERT_EQ(loaded->factories.size(), 1u);
    EXPECT_EQ(loaded->factories[0].updateData.allLinks.size(), 400u);
  }
  // Both outcomes should have happened; reported, not required.
  std::printf("kills: %d, runs that finished a save: %d, loads of the save being written: %d\n", kKills,
              runsThatSaved, loadedFromInFlight);
}

}  // namespace
}  // namespace game
