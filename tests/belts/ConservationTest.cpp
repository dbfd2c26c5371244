// A busy factory runs for simulated minutes while the player turns belts,
// moves and removes buildings with items on them: every item made is
// always somewhere (on a belt, in a building, in the main warehouse or in
// the factory's own stock), none appears from nothing and none is lost.
#include <fstream>
#include <set>
#include <sstream>

#include "BeltFixture.h"
#include "game/animation/ItemTally.h"
#include "game/animation/HandleCenterOfTile.h"
#include "game/animation/MovableItem.h"

namespace game {
namespace {

double Total(const Inventory& inventory) {
  double sum = 0;
  inventory.ForEach([&sum](int, double amount) { sum += amount; });
  return sum;
}

class ConservationTest : public BeltTest {
 public:
  // Where every item is now.
  struct Count {
    double onBelts = 0, inBuildings = 0, mainWarehouse = 0, ownStock = 0;
    double All() const { return onBelts + inBuildings + mainWarehouse + ownStock; }
  };
  Count Where() {
    Count c;
    c.onBelts = static_cast<double>(belts->MovingItems());
    for (Tile* tile : GridData::GetAllTiles()) {
      BuildingVisualData* record = tile->GetBuildingVisualData();
      const CappedInventory* held = record ? record->GetBuildingInventory() : nullptr;
      if (held == nullptr) continue;
      for (const CappedInventory::Entry& e : held->items) c.inBuildings += e.amount;
    }
    c.mainWarehouse = Total(MainWarehouse());
    c.ownStock = Total(OwnStock());
    return c;
  }
};

TEST_F(ConservationTest, EveryItemMadeIsSomewhereWhileThePlayerEdits) {
  std::ifstream file(std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json");
  std::stringstream text;
  text << file.rdbuf();
  // The starter factory (drills, belts, a splitter, a smelter, warehouses)
  // and a third drill whose belt joins the smelter's line from the side.
  ASSERT_EQ(PutLayout(text.str()), "");
  ASSERT_EQ(PutLayout(R"([{"id": 20, "x": 28, "y": 37, "item": 2, "output": [28, 36]},
                          {"id": 4, "x": 28, "y": 36, "rotation": 2},
                          {"id": 4, "x": 28, "y": 35, "rotation": 2}])"),
            "");
  const Count start = Where();
  const ItemTally& tally = ItemTally::Of(session());
  const std::int64_t madeBefore = tally.Made();

  struct Edit {
    double at;
    const char* name;
    nlohmann::json fields;
  };
  const std::vector<Edit> edits = {
      {20, "rotate", {{"x", 29}, {"y", 34}, {"rotation", 0}}},  // a loaded belt turned away
      {24, "rotate", {{"x", 29}, {"y", 34}, {"rotation", 1}}},
      {40, "move", {{"x", 26}, {"y", 30}, {"toX", 20}, {"toY", 20}}},  // a drill with items queued
      {50, "move", {{"x", 20}, {"y", 20}, {"toX", 26}, {"toY", 30}}},
      {60, "remove", {{"x", 33}, {"y", 30}}},  // items past (32, 30) run off here
      {66, "place", {{"building", kBelt}, {"x", 33}, {"y", 30}, {"rotation", 1}}},
      {80, "move", {{"x", 34}, {"y", 34}, {"toX", 40}, {"toY", 40}}},  // a loaded belt moved away
      {85, "move", {{"x", 40}, {"y", 40}, {"toX", 34}, {"toY", 34}}},
      {100, "remove", {{"x", 31}, {"y", 34}}},  // the smelter, full of ore
      {110, "place", {{"building", kSmelter}, {"x", 31}, {"y", 34}, {"rotation", 0}}},
      {130, "remove", {{"x", 31}, {"y", 30}}},  // the splitter
      {135, "place", {{"building", kSplitter}, {"x", 31}, {"y", 30}, {"rotation", 1}}},
      // The smelter's line has backed up to the drill: made ore waits at the
      // centre of the drill's belt when it is turned.
      {150, "rotate", {{"x", 27}, {"y", 34}, {"rotation", 0}}},
      {152, "rotate", {{"x", 27}, {"y", 34}, {"rotation", 1}}},
  };
  std::size_t next = 0, queuedWhenTurned = 0;
  double maxOnBelts = 0;
  const double kSeconds = 180, kFrame = 1.0 / 30;
  for (double t = 0; t < kSeconds; t += kFrame) {
    while (next < edits.size() && edits[next].at <= t) {
      if (edits[next].at == 150) queuedWhenTurned = Centre(27, 34).queue.size();
      EXPECT_TRUE(Do(edits[next].name, edits[next].fields).done) << edits[next].name << " at " << edits[next].at;
      ++next;
    }
    session().RunFrame(static_cast<float>(kFrame));
    const Count now = Where();
    maxOnBelts = std::max(maxOnBelts, now.onBelts);
    const double made = static_cast<double>(tally.Made() - madeBefore);
    ASSERT_EQ(now.All() - start.All(), made)
        << "at " << t << " s: " << now.onBelts << " on belts, " << now.inBuildings << " in buildings, "
        << now.mainWarehouse << " in the main warehouse, " << now.ownStock << " in the factory's stock";
  }
  EXPECT_EQ(next, edits.size());
  EXPECT_GT(queuedWhenTurned, 0u);
  const Count end = Where();
  // The factory was busy: items travelled, were crafted and delivered.
  EXPECT_GT(maxOnBelts, 5);
  EXPECT_GT(tally.crafted, 0);
  EXPECT_GT(end.mainWarehouse, 50);
  EXPECT_GT(end.ownStock, 0);
}

// An item re-created at a belt's centre (turning a corner, say) is in no
// belt's list until the belts' next step enters it there. Opening a factory
// at that moment must still hand it to the stock with the others.
TEST_F(ConservationTest, OpeningAFactoryKeepsAnItemBetweenTwoBeltsLists) {
  std::ifstream file(std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_EQ(PutLayout(text.str()), "");
  auto unlisted = [this] {
    std::set<const MovableItem*> listed;
    for (Tile* tile : GridData::GetAllTiles()) {
      BuildingVisualData* record = tile->GetBuildingVisualData();
      ConveyorInventory* slots = record ? record->GetConveyorInventory() : nullptr;
      if (slots) listed.insert(slots->itemsInSlots.begin(), slots->itemsInSlots.end());
    }
    int count = 0;
    belts->Pool().ForEachActiveItem([&](MovableItem& item) { count += listed.count(&item) == 0 ? 1 : 0; });
    return count;
  };
  int frames = 0;
  while (unlisted() == 0 && frames < 60 * 120) {
    session().RunFrame(1 / 60.0f);
    ++frames;
  }
  ASSERT_GT(unlisted(), 0) << "no item was ever between two lists";
  const Count before = Where();
  ASSERT_TRUE(Do("openFactory", {{"factory", 0}}).done);
  const Count after = Where();
  EXPECT_EQ(after.onBelts, 0);
  EXPECT_EQ(after.All(), before.All()) << before.onBelts << " on belts and " << before.inBuildings
                                       << " in buildings before; " << after.ownStock << " in the stock after";
}

// A drill's made item waits at its belt's centre, counted in what the
// drill holds, until the belt has room. Choosing another item then hands
// what it holds to the stock: the waiting item must not reach the belt too.
TEST_F(ConservationTest, ANewItemChosenWhileAMadeOneWaitsMakesNoCopy) {
  std::ifstream file(std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_EQ(PutLayout(text.str()), "");
  // Without the smelter the line ends at (30, 34) and fills back to the drill.
  ASSERT_TRUE(Do("remove", {{"x", 31}, {"y", 34}}).done);
  const Count start = Where();
  const ItemTally& tally = ItemTally::Of(session());
  const std::int64_t madeBefore = tally.Made();
  BuildingVisualData* drill = At(26, 34).GetBuildingVisualData();
  auto waiting = [&] {
    for (const MergeQueueEntry& e : Centre(27, 34).queue) {
      if (e.spawnedFrom == drill) return true;
    }
    return false;
  };
  int frames = 0;
  while (!waiting() && frames < 60 * 120) {
    session().RunFrame(1 / 60.0f);
    ++frames;
  }
  ASSERT_TRUE(waiting()) << "the drill's item never waited at the belt's centre";
  ASSERT_TRUE(Do("setItem", {{"x", 26}, {"y", 34}, {"item", 3}}).done);
  Play(1);
  // The smelter back: the line drains and the centre has room again.
  ASSERT_TRUE(Do("place", {{"building", kSmelter}, {"x", 31}, {"y", 34}, {"rotation", 0}}).done);
  ASSERT_TRUE(Do("setRecipe", {{"x", 31}, {"y", 34}, {"recipe", 0}}).done);
  ASSERT_TRUE(Do("wireInput", {{"x", 31}, {"y", 34}, {"fromX", 30}, {"fromY", 34}}).done);
  ASSERT_TRUE(Do("wireOutput", {{"x", 31}, {"y", 34}, {"toX", 33}, {"toY", 34}}).done);
  Play(20);
  const double made = static_cast<double>(tally.Made() - madeBefore);
  EXPECT_EQ(Where().All() - start.All(), made);
}

}  // namespace
}  // namespace game
