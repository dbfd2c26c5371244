// The belt workload on the game's own belts, as BM_BeltStep runs it: once
// the loop has settled, every step keeps the belts' rules, every item
// moves on, and each conveyor lists the items on it.
#include "bench/GameBeltLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace belt_workload;

// 5 s: no item waits at a corner or behind one that long.
constexpr int kCheckedSteps = 250;

class GameBeltRules : public ::testing::TestWithParam<int> {};

TEST_P(GameBeltRules, EveryStepKeepsTheRulesAndEveryItemMovesOn) {
  const int itemCount = GetParam();
  std::string fault;
  const std::unique_ptr<GameBeltLoop> loop = GameBeltLoop::Make(MakeBeltWorkload(itemCount), fault);
  ASSERT_TRUE(loop) << fault;
  EXPECT_EQ(loop->CheckConveyorListings(), "") << "as put down";
  for (int s = 0; s < GameBeltLoop::kSettleSteps; ++s) loop->Step();

  // How far each item has come along the belt since the checks began,
  // followed through the corners that re-create it.
  std::vector<float> progress(static_cast<std::size_t>(itemCount), 0);
  for (int s = 0; s < kCheckedSteps; ++s) {
    const BeltStepResult step = loop->StepAndCheck();
    ASSERT_EQ(step.fault, "") << "checked step " << s;
    std::vector<float> next(step.was.size());
    for (std::size_t i = 0; i < next.size(); ++i) next[i] = progress[step.was[i]] + step.advance[i];
    progress = std::move(next);
  }
  int stuck = 0;
  for (std::size_t i = 0; i < progress.size(); ++i) {
    if (progress[i] <= 0 && ++stuck <= 5) ADD_FAILURE() << "item " << i << " stood still for " << kCheckedSteps << " steps";
  }
  EXPECT_EQ(stuck, 0);
  EXPECT_EQ(loop->ItemsOnBelts(), static_cast<std::size_t>(itemCount));
  EXPECT_EQ(loop->CheckConveyorListings(), "") << "after " << GameBeltLoop::kSettleSteps + kCheckedSteps << " steps";
}

// With the pool's 12,288 items a third of a unit apart, a corner re-creates
// the item turning in as soon as the item ahead has left its centre
// volume: that volume must reach more than the spacing past the centre
// point, or the new item is set back behind the centre, off the belt.
INSTANTIATE_TEST_SUITE_P(Items, GameBeltRules, ::testing::Values(1000, 4000, 12288));

}  // namespace
