// What the player sees of the placing, removing and blueprint panels: at every phone
// and window size they sit along the bottom where the main buttons were,
// their controls are finger-sized and on screen, nothing on them overlaps,
// and most of the map stays in view.
#include <gtest/gtest.h>

#include <functional>

#include "game/editing/BlueprintMode.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/RemoveBuilding.h"
#include "game/scene/MainScene.h"
#include "support/ButtonsFit.h"
#include "support/GameFixture.h"

namespace game {
namespace {

constexpr int kConveyor = 4;  // turns: its panel shows the rotate control

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class EditPanelLook : public testing_support::GameTest {
 protected:
  EditPanelLook() { EXPECT_EQ(StartGame(session()), ""); }
};

TEST_F(EditPanelLook, EachPanelFitsAlongTheBottomAtEverySize) {
  const struct {
    const char* panel;
    std::function<void(Session&)> open, close;
    int buttons;
  } panels[] = {
      {"Main/PlacingPanel", [](Session& s) { s.Find<PlaceBuilding>()->StartPlacingBuilding(kConveyor); },
       [](Session& s) { s.Find<PlaceBuilding>()->ConfirmPlacement(); }, 4},
      {"Main/RemovingPanel", [](Session& s) { s.Find<RemoveBuilding>()->StartRemoving(); },
       [](Session& s) { s.Find<RemoveBuilding>()->ConfirmRemove(); }, 3},
      // Drawing a box: copy, paste a text, undo, redo and done.
      {"Main/BlueprintPanel", [](Session& s) { s.Find<BlueprintMode>()->Start(); },
       [](Session& s) { s.Find<BlueprintMode>()->Close(); }, 5},
  };
  const engine::Scene& scene = session().scene;
  const engine::Node& topBar = *scene.Root().FindPath("Main/HUD/TopBar");
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel);
    const engine::Node& panel = *scene.Root().FindPath(p.panel);
    p.open(session());
    for (auto s : testing_support::kScreenSizes) {
      SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
      session().scene.SetScreenSize(s.w, s.h);
      EXPECT_EQ(testing_support::ExpectButtonsFit(scene, panel, s.w, s.h), p.buttons);
      const engine::Rect whole = scene.RectOf(panel);
      EXPECT_FLOAT_EQ(whole.y + whole.h, s.h) << "along the bottom";
      const engine::Rect top = scene.RectOf(topBar);
      EXPECT_GE(whole.y - (top.y + top.h), 0.4f * s.h) << "the map stays in view";
      for (const auto& a : panel.Children()) {
        const engine::Rect ra = scene.RectOf(*a);
        EXPECT_GE(ra.x, whole.x) << a->Name();
        EXPECT_LE(ra.x + ra.w, whole.x + whole.w + 0.01f) << a->Name();
        for (const auto& b : panel.Children()) {
          if (a.get() >= b.get()) continue;
          EXPECT_FALSE(Overlap(ra, scene.RectOf(*b))) << a->Name() << " and " << b->Name();
        }
      }
    }
    p.close(session());
  }
}

}  // namespace
}  // namespace game
