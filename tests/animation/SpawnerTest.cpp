/*
 * Plays spawners through scripted frames and compares state, items made, items held and timer
 * after each one. A script is a list of steps, each with an optional action before its frame, such
 * as placing a waiting item or adding stock. Items made are counted as those still queued plus
 * those placed, so the fixture's own counter has to be reset with each new game.
 */
#include <functional>
#include <string>

#include "animation/AnimationFixture.h"

namespace game {
namespace {

// One frame of a spawner and what it shows afterwards.
struct Step {
  float seconds;
  // 1 is standing still, 2 working, 3 lacking input and 4 no room.
  int state;
  int made;      // items handed to the belt so far
  int held;      // made and not yet placed
  double timer;
  std::function<void(AnimationTest&)> before = nullptr;  // done before the frame
};

class SpawnerFrames : public AnimationTest {
 public:
  // A spawner at (10, 10) handing its items to a belt at (11, 10).
  BuildingVisualData& Spawner(int id, int item, bool withOutput = true) {
    BuildingVisualData& s = Put(id, 10, 10);
    Put(kBelt, 11, 10);
    if (withOutput) WireOutput(10, 10, {11, 10});
    Choose(10, 10, item);
    return s;
  }
  // Placing shortens the queue, so the placed ones are added back: with 4 made and 1 placed, 3 + 1
  // is still 4.
  int Made() const { return static_cast<int>(belts->queue.size() + placed); }
  void PlaceOne() {
    belts->Place(1);
    ++placed;
  }
  void Play(BuildingVisualData& s, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Step& step = steps[i];
      // Most steps leave this empty, and calling an empty std::function throws.
      if (step.before) step.before(*this);
      Frame(step.seconds);
      EXPECT_EQ(s.GetState(), step.state);
      EXPECT_EQ(Made(), step.made);
      EXPECT_EQ(s.GetBuildingInventory()->GetAmount(s.itemId), step.held);
      EXPECT_NEAR(s.timeTracker, step.timer, 1e-6);
    }
  }
  int placed = 0;
};

// Steps know only the base fixture, being declared before this one. The cast holds because these
// steps are played by SpawnerFrames tests alone.
const auto kPlaceOne = [](AnimationTest& t) { static_cast<SpawnerFrames&>(t).PlaceOne(); };
const auto kStockOneOre = [](AnimationTest& t) { t.OwnStock().AddToInventory(kOre, 1); };

TEST_F(SpawnerFrames, RunOnTheirTimersUpToTheirCaps) {
  const struct {
    const char* name;
    int building, item;
    bool withOutput;
    std::function<void(AnimationTest&)> setUp;
    // A block met in the middle of a frame keeps the time left over, and a frame that starts
    // blocked puts the timer to 0. The slow miner makes two in 10 s at 1 s each and keeps 8, then
    // drops to 0 on the next frame.
    std::vector<Step> steps;
  } cases[] = {
      {"a miner of 2 every 3 s makes one every 1.5 s and holds at most 4; the first frame with 3 waiting works again",
       kMiner, kOre, true, nullptr,
       {{0, 2, 0, 0, 0},
        {1.5f, 2, 1, 1, 0},
        {1.0f, 2, 1, 1, 1.0},
        {0.5f, 2, 2, 2, 0},
        {1.5f, 2, 3, 3, 0},
        {1.5f, 2, 4, 4, 0},
        {1.5f, 4, 4, 4, 1.5},  // the next one is due: no room
        {1.5f, 4, 4, 4, 0},    // full: the timer stands at 0
        {0.1f, 2, 4, 3, 0, kPlaceOne},
        {1.5f, 2, 5, 4, 0}}},
      {"a frame of 4 s with a period of 1.5 s makes two and carries 1 s over", kMiner, kOre, true, nullptr,
       {{0, 2, 0, 0, 0}, {4, 2, 2, 2, 1.0}}},
      {"a long frame stops at the cap and keeps the time it had", kSlowMiner, kOre, true, nullptr,
       {{0, 2, 0, 0, 0}, {10, 4, 2, 2, 8.0}, {0.5f, 4, 2, 2, 0}}},
      {"a miner without an output has no room", kMiner, kOre, false, nullptr, {{0, 4, 0, 0, 0}, {5, 4, 0, 0, 0}}},
      {"a spawner without an item chosen stands still", kMiner, -1, true, nullptr, {{0, 1, 0, 0, 0}, {5, 1, 0, 0, 0}}},
      {"a spawner that is not a miner lacks input without stock, then takes 1 from it per item", kHatch, kOre, true,
       nullptr,
       {{0, 3, 0, 0, 0},
        {5, 3, 0, 0, 0},
        {0, 2, 0, 0, 0, kStockOneOre},
        {1, 2, 1, 1, 0},
        {1, 3, 1, 1, 1.0},  // the stock ran out when the next was due
        {1, 3, 1, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    // The fixture lives through all the cases, so the count would otherwise carry over into the
    // next one.
    placed = 0;
    BuildingVisualData& s = Spawner(c.building, c.item, c.withOutput);
    if (c.setUp) c.setUp(*this);
    Play(s, c.steps);
  }
}

}  // namespace
}  // namespace game
