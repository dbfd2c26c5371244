#include "bench/BeltStepCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace belt_workload;

ItemPoint At(const BeltWorkload& w, float distance) {
  const BeltItem item = ItemAtDistance(w, distance);
  return {item.x, item.y};
}

// Loop tiles 63 and 64, (63, 0) and (63, 1), are corners; tile 10 is not.
TEST(BeltStepCheck, KnowsTheCorners) {
  const BeltWorkload w = MakeBeltWorkload(0);
  EXPECT_TRUE(IsCornerOfLoop(w, 63));
  EXPECT_TRUE(IsCornerOfLoop(w, 64));
  EXPECT_TRUE(IsCornerOfLoop(w, 0));
  EXPECT_FALSE(IsCornerOfLoop(w, 10));
}

// One step of four items: two moving along straight belts, one waiting
// at the corner (63, 0) and re-created on its centre point, one on the
// belt out of that corner; then spoiled one way at a time. The belt
// carries an item 0.027 in a step of 0.02 s.
TEST(BeltStepCheck, CatchesEachWayAStepCanGoWrong) {
  const BeltWorkload w = MakeBeltWorkload(0);
  const std::vector<ItemPoint> before = {At(w, 10), At(w, 62.8f), At(w, 63.45f), At(w, 100)};
  struct Case {
    const char* name;
    std::function<void(std::vector<SteppedItem>&)> spoil;
    const char* fault;  // part of the message, empty when the step is right
    float seconds = 0.02f;
  };
  const Case cases[] = {
      {"right", [](std::vector<SteppedItem>&) {}, ""},
      {"held up", [&](std::vector<SteppedItem>& after) { after[2].at = before[2]; }, ""},
      {"lost one", [](std::vector<SteppedItem>& after) { after.pop_back(); }, "4 items before the step, 3 after"},
      {"made one", [&](std::vector<SteppedItem>& after) { after.push_back({At(w, 300), kRecreated}); },
       "4 items before the step, 5 after"},
      {"went backwards", [&](std::vector<SteppedItem>& after) { after[0].at = At(w, 9.99f); }, "moved -0.01"},
      {"too far", [&](std::vector<SteppedItem>& after) { after[0].at = At(w, 10.05f); }, "moved 0.05"},
      {"off the belt", [](std::vector<SteppedItem>& after) { after[2].at.x += 0.05f; }, "off the belt"},
      {"kept twice", [](std::vector<SteppedItem>& after) { after[2].was = 0; }, "claims to be item 0"},
      {"re-created off a corner", [&](std::vector<SteppedItem>& after) { after[1].at = At(w, 62.9f); },
       "not on a corner's centre"},
      {"re-created on a straight tile", [&](std::vector<SteppedItem>& after) { after[1].at = At(w, 11); },
       "not on a corner's centre"},
      {"re-created where none waited", [&](std::vector<SteppedItem>& after) { after[1].at = At(w, 64); },
       "replaces no item that waited"},
      {"passed another", [&](std::vector<SteppedItem>& after) { after[0].at = At(w, 70); }, "passed one another",
       100},
  };
  for (const Case& c : cases) {
    std::vector<SteppedItem> after = {
        {At(w, 10.02f), 0}, {At(w, 63), kRecreated}, {At(w, 63.47f), 2}, {At(w, 100.02f), 3}};
    c.spoil(after);
    const BeltStepResult result = CheckBeltStep(w, before, after, c.seconds);
    if (*c.fault == '\0') {
      EXPECT_EQ(result.fault, "") << c.name;
    } else {
      EXPECT_NE(result.fault.find(c.fault), std::string::npos) << c.name << ": " << result.fault;
    }
  }
}

// Too close is judged along the belt, also round a corner: an item on the
// corner's centre point 0.27 behind the one that left it breaks the
// spacing.
TEST(BeltStepCheck, SpacingCountsAlongTheBeltRoundACorner) {
  const BeltWorkload w = MakeBeltWorkload(0);
  const std::vector<ItemPoint> before = {At(w, 62.8f), At(w, 63.25f)};
  const std::vector<SteppedItem> after = {{At(w, 63), kRecreated}, {At(w, 63.27f), 1}};
  const BeltStepResult result = CheckBeltStep(w, before, after, 0.02f);
  EXPECT_NE(result.fault.find("is 0.27"), std::string::npos) << result.fault;
}

TEST(BeltStepCheck, FollowsEachItemThroughARecreation) {
  const BeltWorkload w = MakeBeltWorkload(0);
  const std::vector<ItemPoint> before = {At(w, 62.8f), At(w, 10)};
  const std::vector<SteppedItem> after = {{At(w, 10.02f), 1}, {At(w, 63), kRecreated}};
  const BeltStepResult result = CheckBeltStep(w, before, after, 0.02f);
  ASSERT_EQ(result.fault, "");
  EXPECT_EQ(result.was, (std::vector<int>{1, 0}));
  EXPECT_NEAR(result.advance[0], 0.02f, 1e-4f);
  EXPECT_NEAR(result.advance[1], 0.2f, 1e-4f);
}

}  // namespace
