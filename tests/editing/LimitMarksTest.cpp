// The bottleneck marks cover the whole building that holds a stream back,
// its shape once in the middle, and only while the player has them on and
// no editing mode uses the grid's highlight.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "EditFixture.h"
#include "engine/render/Renderer.h"
#include "game/editing/BottleneckView.h"
#include "game/grid/MarkStyle.h"
#include "game/scene/WorldDrawing.h"
#include "game/simulation/EditingFlag.h"

namespace game {
namespace {

class LimitMarksTest : public EditTest {
 public:
  // Three drills of ore onto one belt into a smelter at (22, 20) (up to
  // (23, 21)), its bars out to a warehouse: the ore would feed more than
  // the smelter can melt.
  LimitMarksTest() {
    Place(kConveyor, 21, 20, 1);
    for (TileKey drill : {TileKey{20, 20}, TileKey{21, 21}, TileKey{21, 19}}) {
      Place(kDrill, drill.first, drill.second);
      Done("setItem", {{"x", drill.first}, {"y", drill.second}, {"item", 2}});
      Done("wireOutput", {{"x", drill.first}, {"y", drill.second}, {"toX", 21}, {"toY", 20}});
    }
    Place(kSmelter, 22, 20);
    Done("setRecipe", {{"x", 22}, {"y", 20}, {"recipe", 0}});
    Done("wireInput", {{"x", 22}, {"y", 20}, {"fromX", 21}, {"fromY", 20}});
    Place(kConveyor, 24, 20, 1);
    Done("wireOutput", {{"x", 22}, {"y", 20}, {"toX", 24}, {"toY", 20}});
    Place(kWarehouse, 25, 20);
    Done("wireInput", {{"x", 25}, {"y", 20}, {"fromX", 24}, {"fromY", 20}});
  }

  // The tiles under this frame's limit fills.
  std::set<std::pair<int, int>> MarkedTiles() {
    auto renderer = engine::MakeNullRenderer(session().content);
    WorldDrawing drawing(*renderer, &session());
    engine::DrawList list;
    drawing.Build(list);
    const engine::Color fill = MarkStyleFor("Limit", false).fill;
    std::set<std::pair<int, int>> tiles;
    for (const engine::WorldQuad& q : list.Quads()) {
      if (q.layer == WorldDrawing::kHighlightLayer && q.tint == fill && q.width == 1 && q.height == 1) {
        tiles.insert({static_cast<int>(q.x), static_cast<int>(q.y)});
      }
    }
    return tiles;
  }
};

TEST_F(LimitMarksTest, TheWholeSmelterIsMarkedWhileTheMarksAreOn) {
  const std::vector<StreamLimit>& streams = BottleneckView::Of(session()).Streams(session());
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].limit.kind, LimitKind::Crafter);
  EXPECT_EQ(streams[0].limit.tile, TileKey(22, 20));
  EXPECT_TRUE(MarkedTiles().empty()) << "the marks start off";
  Done("showLimits", {{"on", true}});
  const std::set<std::pair<int, int>> smelter{{22, 20}, {23, 20}, {22, 21}, {23, 21}};
  EXPECT_EQ(MarkedTiles(), smelter);
  session().Get<EditingFlag>().isEditing = true;
  EXPECT_TRUE(MarkedTiles().empty()) << "an editing mode has the grid";
  session().Get<EditingFlag>().isEditing = false;
  Done("showLimits", {{"on", false}});
  EXPECT_TRUE(MarkedTiles().empty());
}

}  // namespace
}  // namespace game
