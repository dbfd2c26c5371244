/*
 * Runs an oven frame by frame and checks what it holds, the state it shows, its timer and what it
 * asks of the belts. The fixture places and wires the oven, the tests lay items on its input
 * belts, and the frames then take ingredients in, run crafts and queue bars for the output belt.
 * Queue and asks are recorded in belts, so a test with several cases starts a new game for each.
 * Frames of zero seconds move ingredients and states along without advancing a craft.
 */
#include <functional>
#include <string>

#include "animation/AnimationFixture.h"

namespace game {
namespace {

// An oven at (20, 20) fed by belts at (19, 20) and (20, 21), handing its
// products to a belt at (21, 20).
class CrafterFrames : public AnimationTest {
 public:
  static constexpr TileKey kFirstInput{19, 20}, kSecondInput{20, 21}, kOutput{21, 20};

  // Buildings go down before they are wired, and the recipe is chosen last. All three belts are
  // placed whatever the flags say, so a belt left out of the wiring still lies beside the oven.
  BuildingVisualData& Oven(int recipe, bool withOutput = true, bool secondInput = false) {
    BuildingVisualData& oven = Put(kOven, 20, 20);
    for (TileKey t : {kFirstInput, kSecondInput, kOutput}) Put(kBelt, t.first, t.second);
    WireInput(20, 20, kFirstInput);
    if (secondInput) WireInput(20, 20, kSecondInput);
    if (withOutput) WireOutput(20, 20, kOutput);
    Choose(20, 20, recipe);
    return oven;
  }
  double Held(BuildingVisualData& b, int id) { return b.GetBuildingInventory()->GetAmount(id); }
  std::size_t OnBeltAt(TileKey t) { return Slots(t.first, t.second).itemsInSlots.size(); }
};

TEST_F(CrafterFrames, CraftWholeItemsFromWhatTheyHold) {
  // Each case: the oven's recipe and what lies on its first input belt,
  // then frames of the given length; what it shows after the last one.
  const struct {
    const char* name;
    int recipe;
    int oreOnBelt;
    bool withOutput;
    // The leading frames of 0 s set the oven up and let it take its ore, one per input tile and
    // frame, so that only the later lengths count as crafting time.
    std::vector<float> frames;
    // 2 is working, 3 lacking input and 4 no room for the product.
    int state;
    double ore, bars;  // held
    std::size_t barsMade;
    // Time spent on the craft in progress. Time that no craft can use is dropped: 3.5 s with two
    // ores at 1 s each makes two bars and leaves 0, not 1.5.
    double timer;
  } cases[] = {
      {"1.5 ore needed: one whole ore is not enough", kOneAndAHalfOreToBar, 1, true, {0, 0, 5}, 3, 1, 0, 0, 0},
      {"1.5 ore needed: two whole ores are, and a craft uses one", kOneAndAHalfOreToBar, 2, true, {0, 0, 0, 2}, 2, 1, 1, 1, 0},
      {"a long frame crafts as long as the ingredients last", kOreToBar, 2, true, {0, 0, 0, 3.5f}, 3, 0, 2, 2, 0},
      {"a long frame stops at the output's cap", kOreToBar, 4, true, {0, 0, 0, 1, 5}, 4, 2, 2, 2, 0},
      {"a craft in progress keeps its time", kOreToBar, 2, true, {0, 0, 0, 0.75f}, 2, 2, 0, 0, 0.75},
      {"without an output there is no room", kOreToBar, 2, false, {0, 0, 0, 3}, 4, 2, 0, 0, 0},
      {"ingredients are taken up to the cap only", kOreToBar, 5, true, {0, 0, 0, 0, 0}, 2, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    BuildingVisualData& oven = Oven(c.recipe, c.withOutput);
    OnBelt(kFirstInput.first, kFirstInput.second, kOre, c.oreOnBelt);
    for (float seconds : c.frames) Frame(seconds);
    EXPECT_EQ(oven.GetState(), c.state);
    EXPECT_EQ(Held(oven, kOre), c.ore);
    EXPECT_EQ(Held(oven, kBar), c.bars);
    // Nothing is placed in this test, so the queue's length is the number of bars made.
    EXPECT_EQ(belts->queue.size(), c.barsMade);
    EXPECT_NEAR(oven.timeTracker, c.timer, 1e-6);
    // Holds for the 1.5 ore recipe too, because its craft uses one whole ore: 2 laid, 1 held and 1
    // bar leave 0 on the belt. With 5 laid and 2 held, 3 stay.
    EXPECT_EQ(OnBeltAt(kFirstInput), static_cast<std::size_t>(c.oreOnBelt) - static_cast<std::size_t>(c.ore) - c.barsMade)
        << "every ore is on the belt, held, or in a bar";
  }
}

TEST_F(CrafterFrames, AskEachInputTileInTurnWithoutOverfilling) {
  BuildingVisualData& oven = Oven(kOneAndAHalfOreToBar, true, true);  // ore cap 3
  OnBelt(kFirstInput.first, kFirstInput.second, kOre, 3);
  OnBelt(kSecondInput.first, kSecondInput.second, kOre, 3);
  Frame(0);
  EXPECT_EQ(Held(oven, kOre), 2);  // one from each tile
  Frame(0);
  EXPECT_EQ(Held(oven, kOre), 3);  // the first tile fills it; the second is not asked
  Frame(0);
  EXPECT_EQ(Held(oven, kOre), 3);
  EXPECT_EQ(OnBeltAt(kFirstInput), 1u);
  EXPECT_EQ(OnBeltAt(kSecondInput), 2u);
  // The first frame asks both tiles, the second only the first tile, and the third none because
  // the oven is full. That leaves 3 - 2 = 1 ore on the first belt and 3 - 1 = 2 on the second.
  ASSERT_EQ(belts->asks.size(), 3u);
  const TileKey asked[] = {kFirstInput, kSecondInput, kFirstInput};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(belts->asks[i].tile, asked[i]) << i;
    EXPECT_EQ(belts->asks[i].id, kOre);
    EXPECT_FALSE(belts->asks[i].toInventory) << "into the oven's own inventory";
  }
}

TEST_F(CrafterFrames, TakeOnlyTheirIngredients) {
  BuildingVisualData& oven = Oven(kCoalToBar);
  // The ore arrives ahead of the coal, so the oven has to pick the coal from behind it and leave
  // the ore in order.
  OnBelt(kFirstInput.first, kFirstInput.second, kOre, 2);
  OnBelt(kFirstInput.first, kFirstInput.second, kCoal);
  Frame(0);
  Frame(0);
  EXPECT_EQ(Held(oven, kCoal), 1);
  EXPECT_EQ(Slots(kFirstInput.first, kFirstInput.second).GetItemIds(), (std::vector<int>{kOre, kOre}));
}

TEST_F(CrafterFrames, MakeEveryWholeOutputOfACraft) {
  BuildingVisualData& oven = Oven(kCoalToBar);  // 1 coal -> 2 bars, cap 4
  OnBelt(kFirstInput.first, kFirstInput.second, kCoal);
  Frame(0);  // set up, not working -> lacking input; takes the coal
  Frame(0);  // -> working
  Frame(1);
  EXPECT_EQ(Held(oven, kBar), 2);
  ASSERT_EQ(belts->queue.size(), 2u);
  // Each bar is queued on its own, with the belt it goes to and the oven whose count drops once it
  // is placed.
  for (const QueueHandOff::Queued& q : belts->queue) {
    EXPECT_EQ(q.id, kBar);
    EXPECT_EQ(q.slots, &Slots(kOutput.first, kOutput.second));
    EXPECT_EQ(q.producer, &oven);
  }
  belts->Place();
  EXPECT_EQ(Held(oven, kBar), 0) << "placed items leave the count";
}

TEST_F(CrafterFrames, WithoutARecipeStandStillAndAskForNothing) {
  BuildingVisualData& oven = Oven(-1);
  OnBelt(kFirstInput.first, kFirstInput.second, kOre, 2);
  // The two 5 s frames are long enough for several crafts, so a timer that ran without a recipe
  // would show.
  for (float seconds : {0.f, 5.f, 5.f}) Frame(seconds);
  EXPECT_EQ(oven.GetState(), VisualState::NotWorking);
  EXPECT_EQ(oven.timeTracker, 0);
  EXPECT_TRUE(belts->asks.empty());
  EXPECT_EQ(OnBeltAt(kFirstInput), 2u);
}

TEST_F(CrafterFrames, ANewRecipeReturnsWhatWasHeldAndStartsEmpty) {
  const struct {
    const char* name;
    int next;
  } cases[] = {{"another recipe", kCoalToBar}, {"no recipe", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    BuildingVisualData& oven = Oven(kOreToBar);
    OnBelt(kFirstInput.first, kFirstInput.second, kOre, 2);
    for (float seconds : {0.f, 0.f, 0.f, 1.f}) Frame(seconds);  // 1 ore held, 1 bar made and waiting
    // The returns below prove nothing unless the oven really held both items, so the test stops
    // here if it did not.
    ASSERT_EQ(Held(oven, kOre), 1);
    ASSERT_EQ(Held(oven, kBar), 1);
    const int stateBefore = oven.GetState();
    Choose(20, 20, c.next);
    // The frame after a choice is spent on the set-up; with no recipe, the state turns to not
    // working only on the frame after that.
    Frame(0);
    EXPECT_EQ(OwnStock().GetAmount(kOre), 1);
    EXPECT_EQ(OwnStock().GetAmount(kBar), 1);
    EXPECT_EQ(Held(oven, kOre), 0);
    EXPECT_EQ(Held(oven, kBar), 0);
    if (c.next == -1) {
      EXPECT_EQ(oven.GetState(), stateBefore) << "the set-up keeps the state";
      Frame(0);
      EXPECT_EQ(oven.GetState(), VisualState::NotWorking);
    }
  }
}

}  // namespace
}  // namespace game
