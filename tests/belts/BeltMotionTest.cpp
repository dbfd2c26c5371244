// Items on the belts: their speed by tier, their spacing, the end of a
// line, running off a belt, and what editing and a power cut do to them.
#include "BeltFixture.h"

namespace game {
namespace {

TEST_F(BeltTest, ItemsMoveAtTheirBeltsTierSpeed) {
  const struct {
    int belt;
    float unitsPerSecond;
  } cases[] = {{kBelt, 1.35f}, {kBelt2, 2.7333333f}, {kBelt3, 5.6f}};
  int row = 10;
  for (auto c : cases) {
    Line(2, row, 12, kRight, c.belt);
    MovableItem& item = Item(kIronOre, 2.6f, static_cast<float>(row));
    Steps(1);  // registered on its tile, at the tile's speed
    const float start = item.GetCurrentPosition().x;
    Steps(50);
    EXPECT_NEAR(item.GetCurrentPosition().x - start, c.unitsPerSecond, 1e-3) << "belt " << c.belt;
    EXPECT_FLOAT_EQ(item.GetCurrentPosition().y, static_cast<float>(row));
    row += 2;
  }
}

TEST_F(BeltTest, ItemsQueueExactlyTheSpacingBehindAStoppedOne) {
  Line(10, 10, 5);  // ends at (14, 10) with nothing after it
  MovableItem& front = Item(kIronOre, 12.0f, 10);
  MovableItem& back = Item(kIronOre, 10.7f, 10);
  Steps(300);
  EXPECT_FALSE(front.IsMoving());
  EXPECT_TRUE(front.scanNext);
  // It stops just past the centre point, within one step.
  EXPECT_GE(front.GetCurrentPosition().x, 14.0f);
  EXPECT_LT(front.GetCurrentPosition().x, 14.0f + 0.03f);
  EXPECT_NEAR(front.GetCurrentPosition().x - back.GetCurrentPosition().x, MovableItem::kSpacing, 1e-5);
  // The one behind reaches into the last tile: both are listed there.
  EXPECT_EQ(Slots(14, 10).itemsInSlots.size(), 2u);
  EXPECT_TRUE(Slots(13, 10).itemsInSlots.empty());
}

TEST_F(BeltTest, AnItemTooNearTheOneAheadIsSetBackToTheSpacing) {
  Line(10, 10, 5);
  MovableItem& ahead = Item(kIronOre, 12.0f, 10);
  ahead.SetMoving(false);
  MovableItem& behind = Item(kIronOre, 11.85f, 10);  // half the spacing behind
  Steps(1);
  EXPECT_FLOAT_EQ(behind.GetCurrentPosition().x, 12.0f - MovableItem::kSpacing);
}

TEST_F(BeltTest, AnItemAtTheEndOfALineGoesOnOnceABeltIsLinkedInFront) {
  Line(10, 10, 3);
  MovableItem& item = Item(kIronOre, 11.0f, 10);
  Steps(100);
  const float stoppedAt = item.GetCurrentPosition().x;
  ASSERT_FALSE(item.IsMoving());
  Put(kBelt, 13, 10, kRight);
  Steps(1);
  EXPECT_TRUE(item.IsMoving());
  EXPECT_FALSE(item.scanNext);
  EXPECT_EQ(item.GetCurrentPosition().x, stoppedAt);  // it starts at the next step
  Steps(20);
  EXPECT_GT(item.GetCurrentPosition().x, stoppedAt + 0.5f);
  EXPECT_EQ(item.collidedTile, &At(13, 10));
}

TEST_F(BeltTest, AnItemThatRunsOffItsBeltIsDelivered) {
  Line(10, 10, 4);
  MovableItem& item = Item(kCopperOre, 11.8f, 10);
  while (item.GetCurrentPosition().x <= 12.0f) Steps(1);
  // It passed the centre of (12, 10) heading on; then the belt ahead goes.
  ASSERT_TRUE(Do("remove", {{"x", 13}, {"y", 10}}).done);
  const double before = MainWarehouse().GetAmount(kCopperOre);
  Steps(40);
  EXPECT_FALSE(item.IsActive());
  EXPECT_EQ(MainWarehouse().GetAmount(kCopperOre), before + 1);
  EXPECT_EQ(belts->MovingItems(), 0u);
  EXPECT_TRUE(Slots(12, 10).itemsInSlots.empty());
}

TEST_F(BeltTest, EditingHoldsItemsStillWhileAPowerCutDoesNot) {
  const struct {
    const char* name;
    bool editing;
    bool shortOfPower;
    bool moves;
  } cases[] = {{"editing", true, false, false}, {"short of power", false, true, true}};
  int row = 10;
  for (auto c : cases) {
    Line(10, row, 8);
    MovableItem& item = Item(kIronOre, 10.5f, static_cast<float>(row));
    Steps(1);
    Editing() = c.editing;
    PowerBudget::Of(session()).totalPowerConsumed = c.shortOfPower ? 2e6 : 0;
    const float before = item.GetCurrentPosition().x;
    Steps(25);
    EXPECT_EQ(item.GetCurrentPosition().x > before, c.moves) << c.name;
    Editing() = false;
    PowerBudget::Of(session()).totalPowerConsumed = 0;
    Steps(25);
    EXPECT_GT(item.GetCurrentPosition().x, before) << c.name << ": it goes on afterwards";
    row += 2;
  }
}

TEST_F(BeltTest, FlyInPicturesGlideOnWhileThePlayerEdits) {
  TransferItem& picture = belts->Pool().GetTransferItemFromPool({0, 0, -1}, nullptr, WorldPoint{1, 0, -1}, 4,
                                                                belts->Now());
  Editing() = true;
  Steps(5);  // a tenth of a second of the quarter-second glide
  EXPECT_TRUE(picture.IsActive());
  EXPECT_NEAR(picture.GetCurrentPosition().x, 0.4f, 1e-4);
  Steps(8);
  EXPECT_FALSE(picture.IsActive());
  EXPECT_EQ(belts->Pool().PicturesInUse(), 0u);
}

}  // namespace
}  // namespace game
