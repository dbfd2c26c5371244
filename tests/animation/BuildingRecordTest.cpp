#include <algorithm>

#include "animation/AnimationFixture.h"
#include "game/content/TileSpriteLoader.h"
#include "game/editing/GridEdits.h"
#include "game/editing/LoadBuildings.h"
#include "game/grid/GridTools.h"
#include "game/scene/StateReport.h"
#include "game/simulation/BuildingData.h"

namespace game {
namespace {

class Records : public AnimationTest {
 public:
  // Exactly one occurrence passes, so a record registered twice fails just like a missing one. A
  // null list counts as not listed.
  static bool Listed(const VisualDataHandler::List* list, const BuildingVisualData* r) {
    return list && std::count(list->begin(), list->end(), r) == 1;
  }
};

TEST_F(Records, JoinTheListOfTheirKind) {
  const struct {
    int building;
    // A function rather than a stored pointer, so each case looks its list up after NewGame has
    // replaced the session.
    VisualDataHandler::List* (*list)();
  } cases[] = {
      {kBelt, [] { return VisualDataHandler::GetConveyors(1); }},
      {kBelt2, [] { return VisualDataHandler::GetConveyors(2); }},
      {kBelt3, [] { return VisualDataHandler::GetConveyors(3); }},
      {kSplitter, [] { return &VisualDataHandler::GetSplitters(); }},
      {kDrill, [] { return &VisualDataHandler::GetSpawners(); }},
      {kHatch, [] { return &VisualDataHandler::GetSpawners(); }},
      {kSmelter, [] { return &VisualDataHandler::GetCrafters(); }},
      {kWarehouse, [] { return &VisualDataHandler::GetWarehouses(); }},
      {kSolarArray, [] { return static_cast<VisualDataHandler::List*>(nullptr); }},  // in none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.building);
    NewGame();
    BuildingVisualData& r = Put(c.building, 20, 20);
    // Count covers the lists together, so 1 here plus Listed below rules out an extra entry under
    // another kind. The solar array expects 0, yet still has a state and a building inventory.
    EXPECT_EQ(VisualDataHandler::Count(), c.list() ? 1u : 0u);
    if (c.list()) {
      EXPECT_TRUE(Listed(c.list(), &r));
    }
    const bool conveyor = r.GetBuilding()->GetBuildingType() == BuildingKind::Conveyor;
    EXPECT_EQ(r.GetState(), conveyor ? VisualState::Conveyor : VisualState::NotWorking);
    EXPECT_EQ(r.GetConveyorInventory() != nullptr, conveyor);
    EXPECT_EQ(r.GetBuildingInventory() != nullptr, !conveyor);
    GridEdits::Remove(At(20, 20));
    EXPECT_EQ(VisualDataHandler::Count(), 0u) << "off its list when taken away";
  }
}

TEST_F(Records, OpeningAFactoryStartsTheListsAgain) {
  Put(kDrill, 1, 1);
  Put(kBelt, 2, 1);
  BuildingData layout;
  layout.SetTileBuilding({30, 30}, {kBelt, -1}, 0);
  // The chain element at the belt's tile is given its building by hand, separately from the layout
  // entry above.
  BuildingFunction::GetChainElement(TileKey{30, 30})->AssignBuilding(kBelt);
  LoadBuildings::Load(layout);
  // Size 1 shows that the belt placed at (2, 1) is gone. It must be an ASSERT, because front() on
  // an empty list is undefined.
  ASSERT_EQ(VisualDataHandler::GetConveyors(1)->size(), 1u);
  EXPECT_EQ(VisualDataHandler::GetConveyors(1)->front(), At(30, 30).GetBuildingVisualData());
  EXPECT_TRUE(VisualDataHandler::GetSpawners().empty());
}

TEST_F(Records, AMovedBuildingWorksOnFromWhereItNowStands) {
  BuildingVisualData& miner = Put(kMiner, 10, 10);
  Put(kBelt, 11, 10);
  WireOutput(10, 10, {11, 10});
  Choose(10, 10, kOre);
  Frame(0);
  // The miner makes 2 items in 3 seconds, so 1.5 seconds yield one.
  Frame(1.5f);
  ASSERT_EQ(miner.GetBuildingInventory()->GetAmount(kOre), 1);
  GridEdits::Move({10, 10}, {40, 40});
  ASSERT_EQ(At(40, 40).GetBuildingVisualData(), &miner);
  EXPECT_EQ(VisualDataHandler::GetSpawners().size(), 1u) << "listed once";
  EXPECT_TRUE(Listed(&VisualDataHandler::GetSpawners(), &miner));
  EXPECT_EQ(miner.GetTile(), &At(40, 40));
  EXPECT_EQ(miner.GetBuildingInventory()->GetAmount(kOre), 1) << "what it held comes along";
  EXPECT_EQ(miner.GetState(), VisualState::Working);
  // A move drops hand-made wires: given a new output, it works on there.
  Put(kBelt, 41, 40);
  WireOutput(40, 40, {41, 40});
  Frame(1.5f);
  // One item from before the move plus one from these 1.5 seconds. Nothing has left the stock,
  // since Place, which tells the producer its item is gone, is never called.
  EXPECT_EQ(miner.GetBuildingInventory()->GetAmount(kOre), 2);
  ASSERT_FALSE(belts->queue.empty());
  // The newest entry is checked, as the queue may still hold the item made for the old belt.
  EXPECT_EQ(belts->queue.back().slots, &Slots(41, 40));
}

TEST_F(Records, ItemsComeOutOfTheMiddleOfTheBuilding) {
  const struct {
    int building;
    // The expected middle in tile coordinates: a 2 x 2 building at 20 covers 20 and 21, hence
    // 20.5, while a 3 x 3 one is centred on the tile it is put on.
    float x, y;
  } cases[] = {{kDrill, 20, 20}, {kSmelter, 20.5f, 20.5f}, {kAssembler, 20, 20}};
  for (auto c : cases) {
    NewGame();
    const WorldPoint p = Put(c.building, 20, 20).GetBuildingCenter();
    EXPECT_FLOAT_EQ(p.x, c.x) << c.building;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.building;
  }
}

TEST_F(Records, CraftersAndSpawnersShowWhatTheyAreDoing) {
  const struct {
    int building;
    bool changes;  // warehouses keep their picture
  } cases[] = {{kSmelter, true}, {kDrill, true}, {kWarehouse, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.building);
    NewGame();
    BuildingVisualData& r = Put(c.building, 20, 20);
    const BuildingSO& def = *r.GetBuilding();
    const std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(def.GetTileSize(), {20, 20});
    // For a spawner only the first tile's picture is compared; other kinds are checked on each of
    // their tiles.
    const int spawnerTiles = def.GetBuildingType() == BuildingKind::Spawner ? 1 : def.GetTileSize();
    for (int state : {VisualState::NotWorking, VisualState::Working, VisualState::LackingInput, VisualState::NoRoomInOutput}) {
      r.SetState(state);
      for (int i = 0; i < spawnerTiles; ++i) {
        const engine::SpriteRef expected = c.changes ? TileSpriteLoader::GetSprite(def.GetId(), i, state) : def.GetSprite(i);
        // Without this, a missing picture would pass whenever the tile's sprite was null too.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(tiles[i]->sprite, expected) << "state " << state << ", tile " << i;
      }
    }
  }
}

TEST_F(Records, TheStateReportSaysWhatEachBuildingIsDoing) {
  Put(kMiner, 10, 10);
  Put(kBelt, 11, 10);
  Choose(10, 10, kOre);  // no output: no room
  Put(kOven, 12, 12);
  Frame(0);
  // Keyed by x alone, which works because the three buildings stand in different columns; another
  // one sharing an x would overwrite an entry.
  nlohmann::json byPlace = nlohmann::json::object();
  const nlohmann::json report = ReportState();
  for (const auto& b : report["buildings"]) byPlace[std::to_string(b["x"].get<int>())] = b["state"];
  EXPECT_EQ(byPlace["10"], (nlohmann::json{{"value", 4}, {"name", "no room in output"}}));
  EXPECT_EQ(byPlace["11"], (nlohmann::json{{"value", 0}, {"name", "belt"}}));
  EXPECT_EQ(byPlace["12"], (nlohmann::json{{"value", 1}, {"name", "not working"}}));
}

}  // namespace
}  // namespace game
