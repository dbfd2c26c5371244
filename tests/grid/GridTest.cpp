/*
 * Checks the 64 x 64 grid: how tiles are laid out and addressed, which tiles a building covers,
 * how placing and turning rewires the chain graph, and how a layout is saved and loaded. The
 * fixture starts a game and registers six small definitions, and the tests then act on the game's
 * shared state: the tiles in GridData, the graph in BuildingFunction, the records in
 * VisualDataHandler and the first factory's power total. Setting a tile's building or rotation
 * also updates the graph, so many tests change a tile and then read its node.
 */
#include <gtest/gtest.h>

#include "game/content/BuildingInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "game/scene/MainScene.h"
#include "game/editing/LoadBuildings.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/VisualDataHandler.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// The ids run on from 901, so kOneTile is 906. They are also the building half of a TileBuilding,
// whose other half is the tile's index in the footprint, or -1 for a one-tile building.
enum : int { kConveyor = 901, kSplitter, kCrafter, kThreeTiles, kFourTiles, kOneTile };

class Grid : public testing_support::GameTest {
 protected:
  Grid() {
    EXPECT_EQ(StartGame(session()), "");
    // The conveyor and the splitter share a type and differ only in id and name, so the wiring
    // rules have to tell them apart by these. The plain crafter alone gets a power, 10, which
    // makes the power totals below easy to follow.
    Define<ConveyorSO>(kConveyor, "Conveyor", 1, 1, true);
    Define<ConveyorSO>(kSplitter, "Splitter", 1, 1, true);
    Define<CrafterSO>(kCrafter, "Crafter", 1, 1, false, 10);
    Define<CrafterSO>(kThreeTiles, "Press", 1, 3, false);
    Define<CrafterSO>(kFourTiles, "Mill", 2, 2, false);
    Define<CrafterSO>(kOneTile, "Oven", 1, 1, false);
  }
  // BuildingInfo takes ownership of the definition. The conveyor fields are set under if
  // constexpr, so a type T without them still compiles.
  template <typename T>
  void Define(int id, const char* name, int w, int h, bool rotatable, double power = 0) {
    auto def = std::make_unique<T>();
    def->id = id, def->baseName = name, def->recordName = name, def->width = w, def->height = h;
    def->rotatable = rotatable, def->power = power;
    if constexpr (std::is_same_v<T, ConveyorSO>) def->itemsPerSecond = 1, def->tier = 1;
    BuildingInfo::SetBuilding(std::move(def));
  }
  // Only for positions from 0 to 63, since GetTile gives null off the grid and the result is
  // dereferenced here.
  Tile& At(int x, int y) { return *GridData::GetTile({x, y}); }
  // Places a one-tile building facing `rotation`, as the placing mode does.
  Tile& Put(int id, int x, int y, int rotation = 0) {
    Tile& t = At(x, y);
    // The building goes in first, because setting the rotation links the tile by what stands on
    // it. Rotation 0 faces up, 1 right, 2 down and 3 left.
    t.SetBuildingID({id, -1});
    t.SetRotation(rotation);
    return t;
  }
  ChainTracker& Node(int x, int y) { return *BuildingFunction::GetChainElement(TileKey{x, y}); }
  // Gives a brace list its vector type; a bare list cannot be passed to EXPECT_EQ.
  static std::vector<TileKey> Keys(std::initializer_list<TileKey> k) { return k; }
};

TEST_F(Grid, IsACheckerboardOfNamedPositions) {
  EXPECT_EQ(GridData::GetAllTiles().size(), 4096u);
  // y runs fastest, so tile (x, y) is at index x * 64 + y. Saved layouts keep the same order.
  EXPECT_EQ(GridData::GetAllTiles()[1]->GetTilePosition(), (TileKey{0, 1}));  // column by column
  const struct {
    int x, y;
    bool color1;
  } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {63, 63, true}, {5, 2, false}};
  // A tile has the first colour when x + y is even: (63, 63) sums to 126, (5, 2) to 7.
  for (auto c : cases) EXPECT_EQ(At(c.x, c.y).isColor1, c.color1) << c.x << "," << c.y;
  for (TileKey off : {TileKey{64, 0}, TileKey{-1, 5}, TileKey{0, 64}}) EXPECT_EQ(GridData::GetTile(off), nullptr);
  EXPECT_FLOAT_EQ(At(3, 5).front.x, 3);
  EXPECT_FLOAT_EQ(At(3, 5).front.y, 5.335f);
}

TEST_F(Grid, FootprintIsASquareSpiral) {
  // A building of n tiles covers the first n offsets from its anchor, whatever its width and
  // height say. Three tiles make an L, four a 2 x 2 up and to the right, and nine a 3 x 3 around
  // the anchor.
  const TileKey offsets[] = {{0, 0},  {0, 1},   {1, 1},  {1, 0},  {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                             {-1, 2}, {0, 2},   {1, 2},  {2, 2},  {2, 1},  {2, 0},  {2, -1},  {2, -2}, {1, -2}};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(GridTools::FootprintOffset(i), offsets[i]) << "tile " << i;
  // Goes back from a tile to its anchor by taking its offset away: tile 3 lies at (1, 0), so (5,
  // 5) leads to (4, 5).
  EXPECT_EQ(GridTools::GetOrigin(3, {5, 5}), (TileKey{4, 5}));
  EXPECT_EQ(GridTools::GetOrigin(0, {9, 9}), (TileKey{9, 9}));
}

TEST_F(Grid, FootprintAtTheEdgeHasHolesAndCollides) {
  // Tiles 2 and 3 would be at x = 64. They stay in the list as null, so that index i still means
  // footprint tile i, and callers have to check for null. In the collisions each hole counts as
  // (-1, -1), which blocks placing over the edge.
  auto tiles = GridTools::GetMultiTiledBuildingTiles(4, {63, 10});
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0], &At(63, 10));
  EXPECT_EQ(tiles[1], &At(63, 11));
  EXPECT_EQ(tiles[2], nullptr);
  EXPECT_EQ(tiles[3], nullptr);
  EXPECT_EQ(GridTools::GetCollisions(4, {63, 10}), (Keys({{-1, -1}, {-1, -1}})));
}

TEST_F(Grid, HighlightedTilesBlockOnlyWhenAsked) {
  Put(kOneTile, 10, 10);
  Put(kOneTile, 10, 11).SetBlueHighLight();
  // Two tiles from (10, 10) cover (10, 10) and (10, 11). With false, the highlighted one counts as
  // free.
  EXPECT_EQ(GridTools::GetCollisions(2, {10, 10}, true), (Keys({{10, 10}, {10, 11}})));
  EXPECT_EQ(GridTools::GetCollisions(2, {10, 10}, false), (Keys({{10, 10}})));
  EXPECT_TRUE(GridTools::GetCollisions(9, {20, 20}).empty());
}

TEST_F(Grid, PlacementCentreTriesTheFootprintAround) {
  // The tapped tile is tried as the anchor first, then the other footprint tiles in spiral order,
  // and the first anchor whose whole footprint is free wins. A one-tile building has no other tile
  // to try.
  Put(kOneTile, 30, 30);
  const BuildingSO *one = BuildingInfo::GetBuildingInfo(kOneTile), *four = BuildingInfo::GetBuildingInfo(kFourTiles);
  EXPECT_EQ(GridTools::FindPlacementCenter(At(30, 30), *one, false), kNoTile);
  EXPECT_EQ(GridTools::FindPlacementCenter(At(31, 31), *one, false), (TileKey{31, 31}));
  // A 2 x 2 anchored at (29, 29) would cover (30, 30): its tile 1 (29, 30)
  // fails too; tile 2 (30, 30) is taken; tile 3 (30, 29) would cover
  // (30, 30) again; none fits, so it gives up.
  EXPECT_EQ(GridTools::FindPlacementCenter(At(29, 29), *four, false), kNoTile);
  // Tapped at (30, 28): anchored there it covers (30, 29), (31, 29), (31, 28): fits.
  EXPECT_EQ(GridTools::FindPlacementCenter(At(30, 28), *four, false), (TileKey{30, 28}));
  // Tapped at (29, 30): tile 1 (29, 31) as anchor covers (29..30, 31..32): fits.
  EXPECT_EQ(GridTools::FindPlacementCenter(At(29, 30), *four, false), (TileKey{29, 31}));
}

TEST_F(Grid, ConveyorsLinkToTheNeighboursThatFaceThem) {
  Put(kConveyor, 5, 4, 0);
  Put(kConveyor, 5, 5, 0);
  // Dependors are the tiles a node feeds, dependencies the ones that feed it. Both ends have to
  // change together, so the turn is checked from both sides.
  EXPECT_EQ(Node(5, 4).GetDependors(), Keys({{5, 5}}));
  EXPECT_EQ(Node(5, 5).GetDependencies(), Keys({{5, 4}}));
  At(5, 4).SetRotation(1);  // now faces right: no link with the one above
  EXPECT_TRUE(Node(5, 4).GetDependors().empty());
  EXPECT_TRUE(Node(5, 5).GetDependencies().empty());
}

TEST_F(Grid, SplitterTakesFromBehindAndFeedsThreeWays) {
  Put(kConveyor, 5, 4, 0);
  Put(kConveyor, 5, 6, 0);
  Put(kConveyor, 6, 5, 3);  // faces left, into the splitter's side
  Put(kConveyor, 4, 5, 3);
  // Placed last, so that it has to find all four neighbours at once. The order of the outputs is
  // ahead, right, left. The conveyor at (6, 5) faces the splitter but is still fed by it and feeds
  // nothing, so a side link runs outwards only.
  Put(kSplitter, 5, 5, 0);
  EXPECT_EQ(Node(5, 5).GetDependors(), (Keys({{5, 6}, {6, 5}, {4, 5}})));
  EXPECT_EQ(Node(5, 5).GetDependencies(), (Keys({{5, 4}})));
  EXPECT_TRUE(Node(6, 5).GetDependors().empty());
}

TEST_F(Grid, TurningAConveyorKeepsItsHandWiring) {
  Put(kConveyor, 8, 8, 0);
  Put(kCrafter, 9, 9);
  // A wire set by hand on the crafter, which also enters (9, 9) in the conveyor's node. It comes
  // before the link by facing because it was made first. The turn may drop only the link by
  // facing; (9, 8), now ahead, is empty and adds none.
  Node(9, 9).GetData()->AddInputTile({8, 8}, 1);
  Put(kConveyor, 8, 9, 0);
  EXPECT_EQ(Node(8, 8).GetDependors(), (Keys({{9, 9}, {8, 9}})));
  At(8, 8).Rotate();  // faces right now
  EXPECT_EQ(Node(8, 8).GetDependors(), (Keys({{9, 9}})));
  EXPECT_TRUE(Node(9, 9).GetData()->IsInputTile({8, 8}));
  EXPECT_EQ(At(8, 8).drawnRotationDegrees, -90);
}

TEST_F(Grid, ClearingATileLeavesItBlank) {
  Tile& t = Put(kConveyor, 12, 12, 2);
  // Without a record here, the check for null after clearing would prove nothing.
  ASSERT_NE(t.GetBuildingVisualData(), nullptr);
  t.SetEmptySprite();
  EXPECT_EQ(t.GetBuildingID(), kEmptyTile);
  EXPECT_EQ(t.GetBuildingVisualData(), nullptr);
  EXPECT_EQ(t.GetRotation(), 0);
  EXPECT_EQ(t.drawnRotationDegrees, 0);
  EXPECT_EQ(t.sprite, At(12, 12).isColor1 ? TileSpriteLoader::GetBlankTileColor1() : TileSpriteLoader::GetBlankTileColor2());
  EXPECT_FALSE(Node(12, 12).HasBuilding());
}

TEST_F(Grid, OccupiedTileKeepsItsOneRecord) {
  Tile& t = Put(kCrafter, 14, 14);
  auto* record = t.GetBuildingVisualData();
  // The tile is not cleared first, so the new id goes onto a tile that already has a record. The
  // record is kept, and the crafter's power of 10 is still counted once.
  t.SetBuildingID({kOneTile, -1});
  EXPECT_EQ(t.GetBuildingVisualData(), record);
  EXPECT_EQ(DataHandler::Instance()->factories.at(0).power, 10);
}

TEST_F(Grid, WiringLabelReadsBackADistance) {
  const struct {
    const char* shown;
    int distance;
  } cases[] = {{"0", 1}, {"2", 2}, {"5", 3}, {"7", 3}, {"", 3}};
  for (auto c : cases) {
    At(1, 1).ShowText(c.shown);
    // The label carries a sprite tag with a digit of its own, so the distance has to come from the
    // number after the tag. A shown 0 reads as 1, 2 as 2, and 5 and 7 both as 3.
    EXPECT_EQ(At(1, 1).GetText(), std::string("<sprite=1>") + c.shown);
    EXPECT_EQ(At(1, 1).GetDistanceBasedOnText(), c.distance) << c.shown;
  }
}

TEST_F(Grid, HighlightsCarryTheirColourAndName) {
  Tile& t = At(2, 2);
  t.SetOrangeHighLight();
  EXPECT_EQ(t.GetHighlightName(), "Orange");
  EXPECT_EQ(t.highlightColor, (engine::Color{255, 155, 0, 34}));
  t.SetGreenHighLight();
  EXPECT_EQ(t.GetHighlightName(), "Green");
  // With false only the highlight goes; with true the buildings under highlights are removed too.
  GridTools::RemoveAllHighlights(false);
  EXPECT_FALSE(t.IsHighlighted());
  EXPECT_EQ(t.GetHighlightName(), "NONE");
}

TEST_F(Grid, RemovingHighlightedBuildingsEmptiesThem) {
  Put(kCrafter, 3, 3).SetRedHighLight();
  Put(kCrafter, 4, 4);
  // The two crafters bring the power to 20, and removing the red one takes its 10 back.
  GridTools::RemoveAllHighlights(true);
  EXPECT_TRUE(At(3, 3).GetBuildingID().IsEmpty());
  EXPECT_FALSE(At(4, 4).GetBuildingID().IsEmpty());
  EXPECT_EQ(DataHandler::Instance()->factories.at(0).power, 10);
}

class Layout : public Grid {};

TEST_F(Layout, LoadsStoredBuildingsWithTheirRecordsAndFacing) {
  BuildingData layout;
  // The three entries are one building, listed by footprint index: (0, 0), (0, 1) and (1, 1) from
  // the anchor (5, 5).
  layout.SetTileBuilding({5, 5}, {kThreeTiles, 0}, 0);
  layout.SetTileBuilding({5, 6}, {kThreeTiles, 1}, 0);
  layout.SetTileBuilding({6, 6}, {kThreeTiles, 2}, 0);
  layout.SetTileBuilding({7, 1}, {kConveyor, -1}, 2);
  layout.SetTileBuilding({7, 0}, {kConveyor, -1}, 2);
  layout.SetTileBuilding({9, 9}, {777, -1}, 0);  // no such building: an empty tile
  layout.SetTileBuilding({10, 10}, {kCrafter, -1}, 3);  // not rotatable: shown unturned
  // The factory's chain graph comes back with the save: the buildings are
  // there already.
  for (auto [pos, id] : {std::pair{TileKey{5, 5}, kThreeTiles}, {TileKey{7, 1}, kConveyor}, {TileKey{7, 0}, kConveyor},
                         {TileKey{10, 10}, kCrafter}}) {
    Node(pos.first, pos.second).AssignBuilding(id);
  }
  LoadBuildings::Load(layout);
  // One record for each building, not for each tile: the three-tile one, two conveyors and the
  // crafter. Its record sits on the tile with index 0, so (5, 6) has none.
  EXPECT_EQ(VisualDataHandler::Count(), 4u);
  EXPECT_NE(At(5, 5).GetBuildingVisualData(), nullptr);
  EXPECT_EQ(At(5, 6).GetBuildingVisualData(), nullptr);
  EXPECT_EQ(At(6, 6).GetBuildingID(), (TileBuilding{kThreeTiles, 2}));
  EXPECT_EQ(At(7, 1).GetRotation(), 2);
  EXPECT_EQ(Node(7, 1).GetDependors(), Keys({{7, 0}}));  // re-linked by its facing
  EXPECT_TRUE(At(9, 9).GetBuildingID().IsEmpty());
  EXPECT_EQ(At(10, 10).GetRotation(), 0);
  // A position the layout has no entry for gives -1, unlike a saved blank tile, whose rotation is
  // 0.
  EXPECT_EQ(layout.GetTileRotation({30, 30}), -1);
  EXPECT_EQ(layout.GetTileBuilding({30, 30}), (std::pair<int, int>{-1, -1}));
}

TEST_F(Layout, ReloadingKeepsTheLengthsOfHandMadeWires) {
  // A 2 x 2 mill at (20, 20) hands its products to the conveyor at (22, 20),
  // beside its tile (21, 20): a one-tile wire from the inspector, although
  // the straight line from the mill's first tile is 2.
  Put(kConveyor, 22, 20, 1);
  Tile& mill = At(20, 20);
  for (int i = 0; i < 4; ++i) {
    TileKey p = GridTools::GetMultiTiledBuildingTiles(4, {20, 20})[i]->GetTilePosition();
    At(p.first, p.second).SetBuildingID({kFourTiles, i});
  }
  (void)mill;
  // The length given here is kept as it is, not measured. The conveyor faces away from the mill,
  // so this wire is the only link between them.
  Node(20, 20).GetData()->SetOutputTile({22, 20}, 1);
  FactoryData& factory = DataHandler::Instance()->factories.at(0);
  // Has to come before Load, which blanks the tiles the layout does not list. The power is
  // compared because loading sets the buildings again and must not count them twice.
  factory.buildingData.SaveAllTiles();
  const double before = factory.power;
  LoadBuildings::Load(factory.buildingData);  // the restart's grid loading
  EXPECT_EQ(factory.power, before);
  EXPECT_EQ(Node(20, 20).GetData()->powerForOutput, 1);
  // Turning the conveyor by hand measures the wire again, as a new link.
  At(22, 20).SetRotation(1);
  // The conveyor already had rotation 1, so setting even the same value measures the wire again,
  // now from the mill's first tile: 22 - 20 = 2.
  EXPECT_EQ(Node(20, 20).GetData()->powerForOutput, 2);
}

TEST_F(Layout, OpeningAnEmptyLayoutLeavesEveryTileBlank) {
  Put(kConveyor, 1, 1);
  // Loading clears tiles and records but not the node, whereas SetEmptySprite empties the node as
  // well.
  LoadBuildings::Load(BuildingData{});
  for (const Tile* t : GridData::GetAllTiles()) ASSERT_TRUE(t->GetBuildingID().IsEmpty());
  EXPECT_EQ(VisualDataHandler::Count(), 0u);
  EXPECT_TRUE(Node(1, 1).HasBuilding());  // the graph is left alone
}

TEST_F(Layout, SavingStoresEveryTileInGridOrder) {
  Put(kConveyor, 0, 1, 3);
  BuildingData& layout = DataHandler::Instance()->factories.at(0).buildingData;
  layout.SaveAllTiles();
  // Blank tiles are stored too, as (-1, -1) with rotation 0, so the count is 64 * 64 whatever has
  // been built.
  EXPECT_EQ(layout.Count(), 4096u);
  EXPECT_EQ(layout.Tiles()[1].first, (TileKey{0, 1}));
  EXPECT_EQ(layout.Tiles()[1].second, (BuildingData::Entry{{kConveyor, -1}, 3}));
  EXPECT_EQ(layout.GetTileBuilding({0, 0}), (std::pair<int, int>{-1, -1}));
  EXPECT_EQ(layout.GetTileRotation({0, 0}), 0);
}

}  // namespace
}  // namespace game
