/*
 * Checks the two kinds of storage buildings use: counted amounts with a cap per declared item, and
 * the ordered list of items lying on a belt. The first tests work on bare inventories, the later
 * ones on belts in a running game. There, emptying a belt touches three places that must agree:
 * the stock that gains the amounts, the pool that gets the items back and the belt's own list.
 */
#include <algorithm>
#include <functional>

#include "animation/AnimationFixture.h"
#include "game/animation/CappedInventory.h"
#include "game/editing/GridEdits.h"
#include "game/simulation/Inventory.h"

namespace game {
namespace {

// An item must be declared with AddItem before its amount can change. The cap does not limit
// adding: with a cap of 4, adding 5 succeeds and holds 5, and IsLessThanCap turns false. A caller
// that wants to respect the cap has to ask first.
TEST(CappedInventoryRules, CountOnlyDeclaredItemsAndTestTheirCaps) {
  const struct {
    const char* name;
    std::function<bool(CappedInventory&)> act;  // the last operation's answer
    // Rows whose last operation gives no answer return true themselves, so only their amounts and
    // caps test anything.
    bool answer;
    double amount;  // of item 7 afterwards
    // The comparison is strict, so holding exactly the cap counts as full; that is why a cap of 0
    // is full with nothing held.
    bool lessThanCap;
    int cap;
  } cases[] = {
      {"adding passes the cap", [](CappedInventory& i) { i.AddItem(7, 4); return i.AddToInventory(7, 5); }, true, 5, false, 4},
      {"declaring again keeps the amount",
       [](CappedInventory& i) { i.AddItem(7, 2), i.AddToInventory(7, 3), i.AddItem(7, 4); return true; }, true, 3, true, 4},
      {"no partial removal", [](CappedInventory& i) { i.AddItem(7, 4), i.AddToInventory(7, 1); return i.RemoveFromInventory(7, 2); },
       false, 1, true, 4},
      {"removing all of it", [](CappedInventory& i) { i.AddItem(7, 4), i.AddToInventory(7, 2); return i.RemoveFromInventory(7, 2); },
       true, 0, true, 4},
      {"an undeclared item takes nothing", [](CappedInventory& i) { return i.AddToInventory(7, 1); }, false, 0, false, 0},
      {"an undeclared item gives nothing", [](CappedInventory& i) { return i.RemoveFromInventory(7, 0); }, false, 0, false, 0},
      {"a cap of 0 is full at once", [](CappedInventory& i) { i.AddItem(7, 0); return true; }, true, 0, false, 0},
  };
  for (const auto& c : cases) {
    CappedInventory inventory;
    EXPECT_EQ(c.act(inventory), c.answer) << c.name;
    EXPECT_EQ(inventory.GetAmount(7), c.amount) << c.name;
    EXPECT_EQ(inventory.IsLessThanCap(7), c.lessThanCap) << c.name;
    EXPECT_EQ(inventory.GetCap(7), c.cap) << c.name;
  }
}

TEST(CappedInventoryRules, ClearingHandsEveryDeclaredAmountBackInOrder) {
  Inventory stock;
  // Item 3 is in the stock beforehand, so its amount is merged into the existing entry, 1 + 1 = 2,
  // and stays first although it was declared last. The others are appended in the order of
  // declaration, 9 before 7.
  stock.AddToInventory(3, 1);
  CappedInventory held;
  held.AddItem(9, 4), held.AddItem(7, 4), held.AddItem(3, 2);
  held.AddToInventory(9, 2), held.AddToInventory(3, 1);
  held.ClearInventory(stock);
  const std::vector<Inventory::Entry> expected{{3, 2}, {9, 2}, {7, 0}};  // 7 at 0 gets an entry too
  ASSERT_EQ(stock.GetItems().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stock.GetItems()[i].id, expected[i].id);
    EXPECT_EQ(stock.GetItems()[i].amount, expected[i].amount);
  }
  EXPECT_FALSE(held.IsDeclared(9));
  EXPECT_FALSE(held.AddToInventory(9, 1)) << "declarations are gone";
}

// The move goes between fixed tiles, and the table in the last test relies on its target (8, 8).
class ConveyorSlots : public AnimationTest {
 public:
  void MoveBelt() { GridEdits::Move({5, 5}, {8, 8}); }
};

TEST_F(ConveyorSlots, ListItemsInTheOrderTheyArrived) {
  Put(kBelt, 5, 5);
  ConveyorInventory& slots = Slots(5, 5);
  MovableItem* ore = belts->NewItem(kOre);
  MovableItem* coal = belts->NewItem(kCoal);
  slots.AddItemToInventory(ore);
  slots.AddItemToInventory(coal);
  slots.AddItemToInventory(ore);  // no duplicate check
  EXPECT_EQ(slots.GetItemIds(), (std::vector<int>{kOre, kCoal, kOre}));
  // Removes the first match only: the same ore is listed twice, and its later entry stays behind
  // the coal.
  slots.RemoveItemFromInventory(ore);
  EXPECT_EQ(slots.GetItemIds(), (std::vector<int>{kCoal, kOre}));
  MovableItem stranger(kBar);
  // An item that is not in the list is ignored.
  slots.RemoveItemFromInventory(&stranger);
  EXPECT_EQ(slots.GetItemIds(), (std::vector<int>{kCoal, kOre}));
  EXPECT_EQ(slots.GetVisualData(), At(5, 5).GetBuildingVisualData());
}

TEST_F(ConveyorSlots, AddingThemToAnInventoryReturnsTheItemsButLeavesTheList) {
  Put(kBelt, 5, 5);
  OnBelt(5, 5, kOre, 2);
  OnBelt(5, 5, kCoal);
  Inventory got;
  AddToInventory(got, Slots(5, 5));
  EXPECT_EQ(got.GetAmount(kOre), 2);
  EXPECT_EQ(got.GetAmount(kCoal), 1);
  EXPECT_EQ(belts->returned, (std::vector<int>{kOre, kOre, kCoal}));
  // The items are back in the pool while the list still points at them, so emptying the list is
  // left to the caller.
  EXPECT_EQ(Slots(5, 5).itemsInSlots.size(), 3u);
}

// A belt carrying two ores and a coal, and what becomes of them.
TEST_F(ConveyorSlots, ABeltTurnedMovedOrTakenAwayHandsItsItemsToTheOwnStock) {
  const struct {
    const char* name;
    std::function<void(ConveyorSlots&)> act;
    TileKey clearedCentre;  // (-1, -1): none is told
  } cases[] = {
      {"turned", [](ConveyorSlots& t) { t.At(5, 5).Rotate(); }, {5, 5}},
      {"moved", [](ConveyorSlots& t) { t.MoveBelt(); }, {8, 8}},
      {"taken away", [](ConveyorSlots& t) { t.At(5, 5).ReturnItemsToWarehouse(), t.At(5, 5).SetEmptySprite(); }, {5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    Put(kBelt, 5, 5);
    OnBelt(5, 5, kOre, 2);
    OnBelt(5, 5, kCoal);
    c.act(*this);
    EXPECT_EQ(OwnStock().GetAmount(kOre), 2);
    EXPECT_EQ(OwnStock().GetAmount(kCoal), 1);
    EXPECT_EQ(belts->returned.size(), 3u) << "back to the pool";
    BuildingVisualData* record = GridData::GetTile(c.clearedCentre)->GetBuildingVisualData();
    // A tile whose building was taken away may have no record left, and then there is no list to
    // check.
    if (record) {
      EXPECT_TRUE(record->GetConveyorInventory()->itemsInSlots.empty());
    }
    // For a move the tile told of is the target, not the one the belt left. The search allows for
    // other tiles in the list.
    EXPECT_NE(std::find(belts->cleared.begin(), belts->cleared.end(), c.clearedCentre), belts->cleared.end());
  }
}

}  // namespace
}  // namespace game
