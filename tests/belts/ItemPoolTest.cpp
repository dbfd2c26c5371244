// The item pool: handed out in creation order, grown when every item is
// out, reused once returned; pictures that follow a returned item vanish.
#include "BeltFixture.h"
#include "game/animation/VisualDataHandler.h"

namespace game {
namespace {

TEST_F(BeltTest, ThePoolGrowsPastItsSizeAndReusesWhatComesBack) {
  ItemPoolHandler& pool = belts->Pool();
  ASSERT_EQ(pool.ItemsMade(), static_cast<std::size_t>(ItemPoolHandler::kPoolSize));
  std::vector<MovableItem*> out;
  for (int i = 0; i < ItemPoolHandler::kPoolSize; ++i) out.push_back(&pool.GetItemFromPool({1, 1, -1}, 2, nullptr, true));
  EXPECT_EQ(out.front()->Index(), 0u);
  EXPECT_EQ(out.back()->Index(), 12287u);
  MovableItem& extra = pool.GetItemFromPool({1, 1, -1}, 3, nullptr, true);
  EXPECT_EQ(extra.Index(), 12288u);
  EXPECT_EQ(pool.ItemsMade(), 12289u);
  EXPECT_EQ(pool.ItemsInUse(), 12289u);
  // The first free one in creation order is handed out next.
  pool.ReturnItemToPool(extra);
  pool.ReturnItemToPool(*out[500]);
  EXPECT_EQ(pool.GetItemFromPool({1, 1, -1}, 2, nullptr, true).Index(), 500u);
  EXPECT_EQ(&pool.GetItemFromPool({1, 1, -1}, 2, nullptr, true), &extra);
  EXPECT_EQ(pool.ItemsMade(), 12289u);
  EXPECT_TRUE(out[0]->IsActive());  // an early one's address held while the pool grew
  pool.ResetPool();
  EXPECT_EQ(pool.ItemsInUse(), 0u);
  EXPECT_FALSE(extra.IsActive());
}

TEST_F(BeltTest, APictureWhoseItemWentBackToThePoolVanishes) {
  Line(10, 10, 2);
  Line(12, 10, 3, kUp);
  MovableItem& item = Item(kIronOre, 11.0f, 10);
  while (item.IsActive()) Steps(1);  // it turned the corner: a picture follows the new item
  Steps(1);                          // which is now listed on the corner
  ASSERT_EQ(belts->Pool().PicturesInUse(), 1u);
  // The corner is turned while the picture is on its way: the new item
  // goes into the factory's stock and back to the pool...
  const double stock = OwnStock().GetAmount(kIronOre);
  ASSERT_TRUE(Do("rotate", {{"x", 12}, {"y", 10}, {"rotation", kRight}}).done);
  EXPECT_EQ(OwnStock().GetAmount(kIronOre), stock + 1);
  EXPECT_EQ(belts->MovingItems(), 0u);
  // ...and the picture is gone at its next step.
  Steps(1);
  EXPECT_EQ(belts->Pool().PicturesInUse(), 0u);
}

TEST_F(BeltTest, AMovedBuildingKeepsMakingItemsWhereItNowStands) {
  Put(kDrill, 10, 10, kUp);
  Choose(10, 10, kIronOre);
  Line(11, 10, 3);
  WireOutput(10, 10, {11, 10});
  Play(3);
  ASSERT_GT(belts->MovingItems(), 0u);
  ASSERT_TRUE(Do("move", {{"x", 10}, {"y", 10}, {"toX", 10}, {"toY", 20}}).done);
  BuildingVisualData* drill = At(10, 20).GetBuildingVisualData();
  ASSERT_NE(drill, nullptr);
  const auto& spawners = VisualDataHandler::GetSpawners();
  EXPECT_EQ(std::count(spawners.begin(), spawners.end(), drill), 1);
  // Its wire is lost with the move; wired again there it feeds a new belt.
  Line(11, 20, 3);
  WireOutput(10, 20, {11, 20});
  const double before = MainWarehouse().GetAmount(kIronOre);
  Play(20);
  int onNewBelt = 0;
  belts->Pool().ForEachActiveItem([&](MovableItem& i) { onNewBelt += i.GetCurrentPosition().y == 20.0f; });
  EXPECT_GT(onNewBelt, 0);
  EXPECT_EQ(MainWarehouse().GetAmount(kIronOre), before);  // nothing takes them at its end
}

}  // namespace
}  // namespace game
