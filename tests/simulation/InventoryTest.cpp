/*
 * Runs short scripts of changes against an Inventory and compares the entries left, including
 * their order. The order matters because a removed entry frees its place and a later new id moves
 * into it, so iteration need not follow the order of adding. The remaining tests cover the
 * queries, where an absent id differs from one held at zero, and copying the contents of one
 * inventory into another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/simulation/Inventory.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// A step of a script: add (+), remove (-), scale (*) or clear (0).
struct Step {
  char op;
  int id;
  double amount;
};

// One script and the entries it must leave; the name also becomes the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct InventoryCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<Inventory::Entry> expected;  // in iteration order
};

class InventoryScripts : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(InventoryScripts, LeavesTheseEntriesInThisOrder) {
  Inventory inv;
  // Scaling reads only the amount of a step and clearing reads neither number, so the tables fill
  // the unused fields with 0.
  for (const Step& s : GetParam().steps) {
    switch (s.op) {
      case '+': inv.AddToInventory(s.id, s.amount); break;
      case '-': inv.RemoveFromInventory(s.id, s.amount); break;
      case '*': inv.ModifyInventory(s.amount); break;
      case '0': inv.ClearInventory(); break;
    }
  }
  auto items = inv.GetItems();
  // Stops the test on a size mismatch, since the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(items.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, GetParam().expected[i].id) << "entry " << i;
    EXPECT_DOUBLE_EQ(items[i].amount, GetParam().expected[i].amount) << "entry " << i;
  }
  EXPECT_EQ(inv.Count(), items.size());
}

// Removal drops an entry once nothing is left, so 3 minus 5 leaves no entry, while adding keeps
// zero and negative amounts: 2 plus -5 stays as -3. Freed places are reused last in, first out.
// With 1, 2, 3 held and 1 then 3 removed, 4 takes the third place, 5 the first, and 6 goes to the
// end, giving 5, 2, 4, 6. Clearing also forgets the freed places, so later ids line up from the
// start again.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryScripts,
    ::testing::Values(
        InventoryCase{"RemovingMoreThanHeldRemoves", {{'+', 1, 3}, {'-', 1, 5}}, {}},
        InventoryCase{"RemovingExactlyAllRemoves", {{'+', 1, 3}, {'-', 1, 3}}, {}},
        InventoryCase{"RemovingPartKeeps", {{'+', 1, 3}, {'-', 1, 1}}, {{1, 2}}},
        InventoryCase{"RemovingAbsentCreatesNothing", {{'-', 7, 1}}, {}},
        InventoryCase{"AddingNegativeToAbsentCreates", {{'+', 1, -2}}, {{1, -2}}},
        InventoryCase{"AddingZeroToAbsentCreates", {{'+', 1, 0}}, {{1, 0}}},
        InventoryCase{"AddingNeverRemoves", {{'+', 1, 2}, {'+', 1, -5}}, {{1, -3}}},
        InventoryCase{"NewIdTakesPlaceOfRemoved", {{'+', 1, 1}, {'+', 2, 1}, {'+', 3, 1}, {'-', 2, 1}, {'+', 4, 1}},
                      {{1, 1}, {4, 1}, {3, 1}}},
        InventoryCase{"MostRecentlyRemovedPlaceIsTakenFirst",
                      {{'+', 1, 1}, {'+', 2, 1}, {'+', 3, 1}, {'-', 1, 1}, {'-', 3, 1}, {'+', 4, 1}, {'+', 5, 1},
                       {'+', 6, 1}},
                      {{5, 1}, {2, 1}, {4, 1}, {6, 1}}},
        InventoryCase{"ReAddedIdComesBackInFreedPlace", {{'+', 1, 1}, {'+', 2, 1}, {'-', 1, 1}, {'+', 1, 9}},
                      {{1, 9}, {2, 1}}},
        InventoryCase{"ScaleByZeroEmpties", {{'+', 1, 4}, {'+', 2, 6}, {'*', 0, 0}}, {}},
        InventoryCase{"ScaleByHalfKeepsEveryEntry", {{'+', 1, 4}, {'+', 2, 0.5}, {'*', 0, 0.5}}, {{1, 2}, {2, 0.25}}},
        InventoryCase{"ScaleByNegativeKeepsNegatives", {{'+', 1, 4}, {'*', 0, -1}}, {{1, -4}}},
        InventoryCase{"ClearForgetsFreedPlaces", {{'+', 1, 1}, {'+', 2, 1}, {'-', 1, 1}, {'0', 0, 0}, {'+', 3, 1},
                                                  {'+', 4, 1}},
                      {{3, 1}, {4, 1}}}),
    [](const auto& info) { return info.param.name; });

struct QueryCase {
  std::string name;
  double held;  // NaN: never added
  double asked;
  bool hasEnough;
  double amount;
};

// Asking for zero tells an absent id from a held one: absent answers false, an entry of 0 answers
// true, and an entry of -2 answers false because it is below zero.
TEST(Inventory, HasEnoughAndGetAmount) {
  const double absent = std::numeric_limits<double>::quiet_NaN();
  const QueryCase cases[] = {
      {"exactly what is held", 3, 3, true, 3},
      {"less than held", 3, 1, true, 3},
      {"more than held", 3, 3.5, false, 3},
      {"absent id, zero asked", absent, 0, false, 0},
      {"negative amount, zero asked", -2, 0, false, -2},
      {"zero held, zero asked", 0, 0, true, 0},
  };
  for (const QueryCase& c : cases) {
    Inventory inv;
    // NaN never equals itself, hence isnan. The add must be skipped altogether, as adding 0 would
    // create an entry.
    if (!std::isnan(c.held)) inv.AddToInventory(5, c.held);
    EXPECT_EQ(inv.HasEnough(5, c.asked), c.hasEnough) << c.name;
    EXPECT_EQ(inv.GetAmount(5), c.amount) << c.name;
  }
}

TEST(Inventory, RemovedEntryReadsAsZeroAndNotEnough) {
  Inventory inv;
  inv.AddToInventory(1, 3);
  inv.RemoveFromInventory(1, 5);
  EXPECT_EQ(inv.GetAmount(1), 0);
  // Even zero is not enough here, which shows that the entry is gone rather than left at 0.
  EXPECT_FALSE(inv.HasEnough(1, 0));
}

TEST(Inventory, AllItemsIsASnapshot) {
  Inventory inv;
  inv.AddToInventory(1, 1);
  inv.AddToInventory(2, 1);
  // The list taken before the removal must still name 2 afterwards.
  std::vector<int> before = inv.GetAllItems();
  inv.RemoveFromInventory(2, 1);
  EXPECT_EQ(before, (std::vector<int>{1, 2}));
  EXPECT_EQ(inv.GetAllItems(), (std::vector<int>{1}));
}

TEST(Inventory, AddingAnotherInventoryFollowsItsOrder) {
  Inventory target, source;
  target.AddToInventory(9, 1);
  source.AddToInventory(3, 1);
  source.AddToInventory(9, 2);
  source.AddToInventory(1, 0.5);
  // Id 9 is already held, so it keeps its place and grows from 1 to 3; 3 and 1 are new and follow
  // in the source's order.
  target.AddToInventory(source);
  EXPECT_EQ(target.GetAllItems(), (std::vector<int>{9, 3, 1}));
  EXPECT_EQ(target.GetAmount(9), 3);
  // Source and target are one object here, so every amount must be counted just once more: 3
  // becomes 6 and 0.5 becomes 1.
  target.AddToInventory(target);  // adding itself doubles it
  EXPECT_EQ(target.GetAmount(9), 6);
  EXPECT_EQ(target.GetAmount(1), 1);
}

}  // namespace
}  // namespace game
