/*
 * Plays whole frames over a small factory and checks what the render loop does in each: warehouses
 * empty their input belt, the miner's timer runs, and belt animations step at a pace set by tier.
 * The loop keeps its ticks and leftover times between frames, so results depend on the calls
 * before, and the tables start a new game for each case. Editing or a lack of power holds all of
 * this still.
 */
#include <functional>

#include "animation/AnimationFixture.h"
#include "game/content/TileSpriteLoader.h"

namespace game {
namespace {

class Frames : public AnimationTest {
 public:
  // A miner at (10, 10) onto a belt at (11, 10), and a warehouse at (12, 12)
  // fed by belts at (11, 12) and (12, 13).
  void Factory() {
    Put(kMiner, 10, 10);
    Put(kBelt, 11, 10);
    WireOutput(10, 10, {11, 10});
    Choose(10, 10, kOre);
    Put(kWarehouse, 12, 12);
    Put(kBelt, 11, 12);
    Put(kBelt, 12, 13, 2);
    // The order of these two calls decides which belt is the first input, the only one the
    // warehouse test expects to be emptied.
    WireInput(12, 12, {11, 12});
    WireInput(12, 12, {12, 13});
  }
  BuildingVisualData& Miner() { return *At(10, 10).GetBuildingVisualData(); }
};

TEST_F(Frames, WarehousesTakeEverythingFromTheirFirstInputOnly) {
  Factory();
  OnBelt(11, 12, kOre, 2);
  OnBelt(11, 12, kCoal);
  OnBelt(12, 13, kOre, 4);
  Frame(0.016f);
  EXPECT_EQ(MainWarehouse().GetAmount(kOre), 2);
  EXPECT_EQ(MainWarehouse().GetAmount(kCoal), 1);
  EXPECT_TRUE(Slots(11, 12).itemsInSlots.empty());
  EXPECT_EQ(Slots(12, 13).itemsInSlots.size(), 4u);
  // A single ask with id -1, meaning whatever lies there, brings in both ores and the coal; the
  // second belt is never asked.
  ASSERT_EQ(belts->asks.size(), 1u);
  EXPECT_EQ(belts->asks[0].id, -1);
  EXPECT_TRUE(belts->asks[0].toInventory) << "into the main warehouse";
  EXPECT_EQ(OwnStock().GetAmount(kOre), 0) << "not the factory's own stock";
}

TEST_F(Frames, StandStillWhileEditingOrShortOfPower) {
  const struct {
    const char* name;
    std::function<void(Frames&, bool)> hold;  // on or off
  } cases[] = {
      {"editing", [](Frames& t, bool on) { t.session().Get<EditingFlag>().isEditing = on; }},
      {"short of power", [](Frames& t, bool on) { PowerBudget::Of(t.session()).totalPowerConsumed = on ? 1e6 : 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    Factory();
    Frame(0);
    Frame(1.0f);  // two thirds of the way to the first ore
    c.hold(*this, true);
    OnBelt(11, 12, kOre);
    // A copy, so that the later frames cannot change the values compared against.
    const RenderLoop::Ticks ticks = RenderLoop::GetTicks();
    // Ten seconds would be enough for several ores at 1.5 s each if the timer were running.
    for (int i = 0; i < 10; ++i) Frame(1.0f);
    EXPECT_EQ(Miner().timeTracker, 1.0);
    EXPECT_TRUE(belts->queue.empty());
    EXPECT_EQ(MainWarehouse().GetAmount(kOre), 0);
    EXPECT_EQ(RenderLoop::GetTicks().tier1Tick, ticks.tier1Tick);
    EXPECT_EQ(RenderLoop::GetTicks().t1Time, ticks.t1Time);
    c.hold(*this, false);
    // 1.0 s from before the hold plus 0.5 s makes the 1.5 s one ore takes, and the same frame
    // brings in the ore that waited on the warehouse's belt.
    Frame(0.5f);
    EXPECT_EQ(belts->queue.size(), 1u) << "the timer goes on where it stood";
    EXPECT_EQ(MainWarehouse().GetAmount(kOre), 1);
  }
}

TEST_F(Frames, BeltsStepOneFrameACallAtTheirTiersPace) {
  const struct {
    float seconds;  // of every call
    int calls;
    // Frames run 0, 1, 2 and back to 0. Four calls of 0.0625 s make 0.25 s: one tier 1 step, two
    // tier 2 steps (0.2295 s), and four tier 3 steps, which end on 1.
    int tier1, tier2, tier3;  // next frames afterwards
  } cases[] = {
      {0.0625f, 1, 0, 0, 1},
      {0.0625f, 2, 0, 1, 2},   // 0.125 s: tier 2 once (0.11475)
      {0.0625f, 3, 1, 1, 0},   // 0.1875 s: tier 1 once (0.167), tier 3 wraps
      {0.0625f, 4, 1, 2, 1},
      {1.0f, 1, 1, 1, 1},      // one step each however long the frame
      {1.0f, 3, 0, 0, 0},      // 2 -> 0 after three
      {0.01f, 6, 0, 0, 0},
  };
  for (const auto& c : cases) {
    NewGame();  // tier 2 has no belts: its frames count all the same
    Put(kBelt, 3, 3);
    Put(kBelt3, 4, 4);
    for (int i = 0; i < c.calls; ++i) Frame(c.seconds);
    const RenderLoop::Ticks& t = RenderLoop::GetTicks();
    EXPECT_EQ(t.tier1Tick, c.tier1) << c.seconds << " x " << c.calls;
    EXPECT_EQ(t.tier2Tick, c.tier2) << c.seconds << " x " << c.calls;
    EXPECT_EQ(t.tier3Tick, c.tier3) << c.seconds << " x " << c.calls;
    // A belt shows the frame its tier just stepped from.
    const int shown1 = c.tier1 == 0 ? 2 : c.tier1 - 1;
    // Before the first step, as after 2 x 0.0625 = 0.125 s, the next frame is also 0, and the
    // formula above would name frame 2 though nothing has stepped.
    if (c.calls * c.seconds >= RenderLoop::kTier1FrameSeconds) {
      EXPECT_EQ(At(3, 3).sprite, TileSpriteLoader::GetSprite(kBelt, shown1, SpriteState::Conveyor)) << c.seconds << " x " << c.calls;
    }
  }
}

TEST_F(Frames, ALongFrameLeavesTheRestForTheNextFrames) {
  Put(kBelt, 3, 3);
  Frame(1.0f);
  // One step is paid for and the rest is kept, about 0.833 s for tier 1, so the following frames
  // can step at once even when they are short.
  EXPECT_NEAR(RenderLoop::GetTicks().t1Time, 1.0f - RenderLoop::kTier1FrameSeconds, 1e-6);
  EXPECT_NEAR(RenderLoop::GetTicks().t3Time, 1.0f - RenderLoop::kTier3FrameSeconds, 1e-6);
}

TEST_F(Frames, ItemsRideFasterOnHigherTiers) {
  const struct {
    int belt;
    float speed;
  } cases[] = {{kBelt, 4}, {kBelt2, 8}, {kBelt3, 16}, {kSplitter, 16}};
  // The id is added to the column so that different belts land on different tiles.
  for (auto c : cases) EXPECT_EQ(Put(c.belt, 3 + c.belt, 3).GetConveyorSpeed(), c.speed) << c.belt;
}

}  // namespace
}  // namespace game
