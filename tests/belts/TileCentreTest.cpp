// The tile centres: merging round a corner, taking turns with a straight
// stream, splitting in strict rotation, and handing items to buildings.
#include <vector>

#include "BeltFixture.h"
#include "game/animation/CappedInventory.h"

namespace game {
namespace {

TEST_F(BeltTest, AnItemGoesStraightThroughABeltFacingItsWay) {
  Line(10, 10, 4);
  MovableItem& item = Item(kIronOre, 10.5f, 10);
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    EXPECT_TRUE(Centre(11, 10).queue.empty());
    EXPECT_TRUE(Centre(12, 10).queue.empty());
  }
  EXPECT_TRUE(item.IsActive());  // the same item all the way
  EXPECT_EQ(item.collidedTile, &At(13, 10));
}

TEST_F(BeltTest, AnItemTurningACornerIsMadeAgainAtTheCentreAndFliesThere) {
  Line(10, 10, 2);         // (10, 10) and (11, 10) heading right
  Line(12, 10, 3, kUp);    // the corner at (12, 10) heads up
  MovableItem& item = Item(kCopperOre, 11.0f, 10);
  const bool generation = item.GetTransferToggler();
  while (item.IsActive() && item.IsMoving()) Steps(1);
  // It stopped on entering the corner's centre and was replaced at once:
  // a new item of its id heads up from the centre, hidden until its
  // picture reaches it.
  EXPECT_FALSE(item.IsActive());
  EXPECT_NE(item.GetTransferToggler(), generation);
  MovableItem* made = nullptr;
  belts->Pool().ForEachActiveItem([&](MovableItem& i) { made = &i; });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetId(), kCopperOre);
  EXPECT_EQ(made->GetDirection(), kUp);
  EXPECT_FLOAT_EQ(made->GetCurrentPosition().x, 12.0f);
  EXPECT_FLOAT_EQ(made->GetCurrentPosition().y, 10.0f);
  EXPECT_EQ(made->GetSprite(), nullptr);
  ASSERT_EQ(belts->Pool().PicturesInUse(), 1u);
  // The picture takes 1 / 4 of a second on a tier 1 belt: 12 steps and a half.
  Steps(12);
  EXPECT_EQ(belts->Pool().PicturesInUse(), 1u);
  Steps(1);
  EXPECT_EQ(belts->Pool().PicturesInUse(), 0u);
  EXPECT_EQ(made->GetSprite(), belts->SpriteOfItem(kCopperOre));
  EXPECT_EQ(belts->MovingItems(), 1u);
  Steps(30);
  EXPECT_EQ(made->collidedTile, &At(12, 11));
}

// Which items cross the line x = `x` heading right, in order, by id.
std::vector<int> Crossings(BeltTest& t, float x, int steps) {
  std::vector<int> order;
  std::vector<float> last(t.belts->Pool().ItemsMade() + 8, -1e9f);
  for (int s = 0; s < steps; ++s) {
    t.Steps(1);
    t.belts->Pool().ForEachActiveItem([&](MovableItem& item) {
      if (item.Index() >= last.size()) return;
      const float now = item.GetCurrentPosition().x;
      if (last[item.Index()] < x && now >= x && item.GetSprite() != nullptr) order.push_back(item.GetId());
      last[item.Index()] = now;
    });
  }
  return order;
}

TEST_F(BeltTest, QueuedItemsAndAStraightStreamTakeTurnsThroughTheCentre) {
  // A stream of iron ore heading right, and two made pieces of copper ore
  // waiting at the centre of (10, 10) while it passes. The centre lets a
  // stream item through between two queued ones; a stream packed at the
  // least spacing fills the centre with two at a time, so two pass.
  const struct {
    float spacing;
    std::size_t streamItemsBetween;
  } cases[] = {{0.5f, 1}, {MovableItem::kSpacing, 2}};
  int row = 10;
  for (auto c : cases) {
    Line(2, row, 20);
    for (int i = 0; i < 12; ++i) Item(kIronOre, 9.5f - c.spacing * static_cast<float>(i), static_cast<float>(row));
    Steps(1);
    for (int i = 0; i < 2; ++i) {
      Centre(10, row).AddToQueue(Slots(10, row), {10, 11, -1}, kCopperOre, nullptr, nullptr);
    }
    const std::vector<int> order = Crossings(*this, 10.6f, 500);
    std::vector<std::size_t> copper;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == kCopperOre) copper.push_back(i);
    }
    ASSERT_EQ(copper.size(), 2u) << c.spacing;
    EXPECT_EQ(copper[1] - copper[0], c.streamItemsBetween + 1) << c.spacing;
    EXPECT_EQ(order.size(), 14u) << c.spacing << ": every item passes";
    belts->Pool().ResetPool();
    row += 2;
  }
}

// A splitter at (20, 20) facing right fed from behind, with belts on its
// three sides heading away from it.
class SplitterTest : public BeltTest {
 public:
  SplitterTest() {
    Put(kBelt, 19, 20, kRight);
    Put(kSplitter, 20, 20, kRight);
    Line(21, 20, 3, kRight);  // front
    Line(20, 21, 3, kUp);     // side A
    Line(20, 19, 3, kDown);   // side B
  }
  // The directions the splitter gives for `n` items in turn.
  std::vector<int> Choices(int n) {
    MovableItem& probe = Item(kIronOre, 20, 20);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Centre(20, 20).GetSplitterDirection(probe));
    belts->Pool().ReturnItemToPool(probe);
    return out;
  }
  // An item standing on the splitter's edge towards `direction`.
  MovableItem& Block(int direction) {
    const WorldPoint at = Centre(20, 20).PositionOnTileRelativeToRotation(direction);
    MovableItem& item = Item(kCopperOre, at.x, at.y);
    item.SetMoving(false);
    return item;
  }
};

TEST_F(SplitterTest, HandsItemsToItsOutputsInStrictRotation) {
  const struct {
    const char* name;
    std::vector<int> blocked;
    std::vector<int> expected;
  } cases[] = {
      {"all free", {}, {kRight, kUp, kDown, kRight, kUp}},
      {"side A blocked", {kUp}, {kRight, kDown, kRight, kDown}},
      {"front and side B blocked", {kRight, kDown}, {kUp, kUp, kUp}},
  };
  for (const auto& c : cases) {
    Centre(20, 20).splitterSplit = 0;
    std::vector<MovableItem*> blocks;
    for (int d : c.blocked) blocks.push_back(&Block(d));
    EXPECT_EQ(Choices(static_cast<int>(c.expected.size())), c.expected) << c.name;
    for (MovableItem* b : blocks) belts->Pool().ReturnItemToPool(*b);
  }
}

TEST_F(SplitterTest, WithEveryOutputBlockedAnItemWaitsAtTheCentreUntilOneFrees) {
  MovableItem& front = Block(kRight);
  MovableItem& sideA = Block(kUp);
  Block(kDown);
  Centre(20, 20).splitterSplit = 1;
  EXPECT_EQ(Choices(1), std::vector<int>{-1});
  EXPECT_EQ(Centre(20, 20).splitterSplit, 1);  // it points where it did

  MovableItem& item = Item(kIronOre, 19.2f, 20);
  Steps(60);
  EXPECT_TRUE(item.checkForSplit);
  EXPECT_FALSE(item.IsMoving());
  EXPECT_FLOAT_EQ(item.GetCurrentPosition().x, 20.0f);  // snapped to the centre
  EXPECT_FLOAT_EQ(item.GetCurrentPosition().y, 20.0f);

  belts->Pool().ReturnItemToPool(sideA);
  Steps(1);
  EXPECT_TRUE(item.IsMoving());
  EXPECT_EQ(item.GetDirection(), kUp);
  EXPECT_FALSE(item.checkForSplit);
  Steps(1);
  EXPECT_GT(item.GetCurrentPosition().y, 20.0f);
  EXPECT_TRUE(front.IsActive());
}

TEST_F(BeltTest, BuildingsTakeFromTheCentreOfTheirInputBelt) {
  const struct {
    const char* name;
    int asked;  // -1: everything, as a warehouse asks
    std::vector<int> taken;
  } cases[] = {{"warehouse", -1, {kIronOre, kCopperOre}}, {"crafter asking for copper ore", kCopperOre, {kCopperOre}}};
  int row = 10;
  for (const auto& c : cases) {
    Put(kBelt, 10, row, kRight);
    MovableItem& iron = Item(kIronOre, 10, static_cast<float>(row));
    MovableItem& copper = Item(kCopperOre, 10, static_cast<float>(row));
    iron.SetMoving(false);
    copper.SetMoving(false);
    Steps(1);
    ASSERT_TRUE(Centre(10, row).InCenter(iron) && Centre(10, row).InCenter(copper)) << c.name;
    Inventory received;
    CappedInventory held;
    held.AddItem(kIronOre, 4);
    held.AddItem(kCopperOre, 4);
    if (c.asked == -1) Centre(10, row).AskForInput(-1, Slots(10, row), &received, nullptr, {12, 10, -1});
    else Centre(10, row).AskForInput(c.asked, Slots(10, row), nullptr, &held, {12, 10, -1});
    for (int id : {kIronOre, kCopperOre}) {
      const bool taken = std::find(c.taken.begin(), c.taken.end(), id) != c.taken.end();
      const double got = c.asked == -1 ? received.GetAmount(id) : held.GetAmount(id);
      EXPECT_EQ(got, taken ? 1 : 0) << c.name << ", item " << id;
      EXPECT_EQ((id == kIronOre ? iron : copper).IsActive(), !taken) << c.name << ", item " << id;
    }
    EXPECT_EQ(Slots(10, row).itemsInSlots.size(), 2 - c.taken.size()) << c.name;
    EXPECT_EQ(belts->Pool().PicturesInUse(), c.taken.size()) << c.name << ": each flies to the building";
    Steps(20);
    belts->Pool().ResetPool();
    row += 2;
  }
}

TEST_F(BeltTest, AWarehouseTakesEverythingWaitingAtItsFirstInput) {
  Line(10, 10, 2);
  Put(kWarehouse, 12, 10, kUp);
  WireInput(12, 10, {11, 10});
  for (float x : {10.5f, 10.8f}) Item(kIronOre, x, 10);
  const double before = MainWarehouse().GetAmount(kIronOre);
  Play(3);
  EXPECT_EQ(MainWarehouse().GetAmount(kIronOre), before + 2);
  EXPECT_EQ(belts->MovingItems(), 0u);
}

TEST_F(BeltTest, ClearingACentreDropsItsMadeItemsIntoTheStockAndFreesTheirMaker) {
  Put(kDrill, 10, 10, kUp);
  Put(kBelt, 11, 10, kRight);
  Choose(10, 10, kIronOre);
  WireOutput(10, 10, {11, 10});
  BuildingVisualData& drill = *At(10, 10).GetBuildingVisualData();
  // Two made items wait at a centre that a standing item keeps busy.
  MovableItem& blocker = Item(kCopperOre, 11, 10);
  blocker.SetMoving(false);
  Steps(1);
  drill.AddSpawnerTime(0);  // it takes up its item
  ASSERT_TRUE(drill.GetBuildingInventory()->IsDeclared(kIronOre));
  drill.GetBuildingInventory()->AddToInventory(kIronOre, 2);
  Centre(11, 10).AddToQueue(Slots(11, 10), drill.GetBuildingCenter(), kIronOre, nullptr, &drill);
  Centre(11, 10).AddToQueue(Slots(11, 10), drill.GetBuildingCenter(), kIronOre, nullptr, &drill);
  ASSERT_EQ(Centre(11, 10).queue.size(), 2u);
  const double stock = OwnStock().GetAmount(kIronOre);
  Centre(11, 10).Cleared();
  EXPECT_TRUE(Centre(11, 10).queue.empty());
  EXPECT_EQ(drill.GetBuildingInventory()->GetAmount(kIronOre), 0);
  EXPECT_EQ(OwnStock().GetAmount(kIronOre), stock + 2);
}

}  // namespace
}  // namespace game
