// The paste's preview: once a corner is chosen, every tile the copy would
// cover shows the picture its building will show there, turned as it will
// be drawn, see-through over what stands; the pictures go once the copy
// is placed, when the mode goes back to drawing a box, and when it closes.
#include <vector>

#include "EditFixture.h"
#include "engine/render/Renderer.h"
#include "game/editing/BlueprintMode.h"
#include "game/grid/GridData.h"
#include "game/scene/WorldDrawing.h"

namespace game {
namespace {

class BlueprintGhostTest : public EditTest {
 public:
  // A drill, a belt facing right and a smelter in a row at (20, 20), the
  // box (20, 20)-(23, 21) round them copied, and the copy's lowest corner
  // put down at `corner`.
  BlueprintMode& CopyAndAim(TileKey corner) {
    Place(kDrill, 20, 20);
    Place(kConveyor, 21, 20, 1);
    Place(kSmelter, 22, 20);
    BlueprintMode& mode = *session().Find<BlueprintMode>();
    mode.Start();
    mode.boxFrom = {20, 20};
    mode.boxTo = {23, 21};
    mode.Copy();
    EXPECT_EQ(mode.stage, BlueprintMode::Stage::Pasting);
    Aim(mode, corner);
    return mode;
  }
  void Aim(BlueprintMode& mode, TileKey corner) {
    mode.corner = corner;
    mode.ShowWhatStands();
  }
  // The world's see-through quads this frame.
  std::vector<engine::WorldQuad> Ghost(engine::Renderer& renderer) {
    WorldDrawing drawing(renderer, &session());
    engine::DrawList list;
    drawing.Build(list);
    std::vector<engine::WorldQuad> ghost;
    for (const engine::WorldQuad& q : list.Quads()) {
      if (q.layer == WorldDrawing::kGhostLayer) ghost.push_back(q);
    }
    return ghost;
  }
  std::size_t GhostCount() { return Ghost(*engine::MakeNullRenderer(session().content)).size(); }
};

TEST_F(BlueprintGhostTest, EveryTileTheCopyWouldCoverShowsThePictureItWillShowThere) {
  auto renderer = engine::MakeNullRenderer(session().content);
  // The corner at (21, 21): the copy's belt and half its smelter would land
  // on the smelter, and are shown over it all the same.
  BlueprintMode& mode = CopyAndAim({21, 21});
  EXPECT_EQ(Ghost(*renderer).size(), 6u) << "drill, belt and the smelter's four tiles";
  Aim(mode, {10, 10});
  const std::vector<engine::WorldQuad> ghost = Ghost(*renderer);
  ASSERT_EQ(ghost.size(), 6u);
  EXPECT_EQ(ghost[1].rotationDegrees, -90) << "the belt's picture faces right";
  mode.Place();
  for (const engine::WorldQuad& q : ghost) {
    const Tile& tile = *GridData::GetTile(ToTileKey(q.x, q.y));
    SCOPED_TRACE(testing::Message() << "tile (" << q.x << ", " << q.y << ")");
    ASSERT_FALSE(tile.GetBuildingID().IsEmpty()) << "the picture stood where nothing was set down";
    EXPECT_EQ(q.sprite, renderer->SpriteFor(*tile.sprite));
    EXPECT_NE(q.sprite, engine::kNoSprite);
    EXPECT_EQ(q.rotationDegrees, tile.drawnRotationDegrees);
    EXPECT_GT(q.tint.a, 0);
    EXPECT_LT(q.tint.a, 255) << "see-through, so what stands there still shows";
  }
}

TEST_F(BlueprintGhostTest, ThePicturesGoWhenThereIsNothingToSetDown) {
  const struct {
    const char* what;
    void (*act)(BlueprintMode&);
  } ends[] = {
      {"placed", [](BlueprintMode& m) { m.Place(); }},
      {"back to drawing a box", [](BlueprintMode& m) { m.Back(); }},
      {"the mode closed", [](BlueprintMode& m) { m.Close(); }},
  };
  for (auto end : ends) {
    SCOPED_TRACE(end.what);
    NewGame();
    BlueprintMode& mode = CopyAndAim({10, 10});
    ASSERT_EQ(GhostCount(), 6u);
    end.act(mode);
    EXPECT_EQ(GhostCount(), 0u);
  }
}

}  // namespace
}  // namespace game
