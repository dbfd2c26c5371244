// What the player sees of the build menu: at every phone and window size
// each control of both pages is big enough for a finger and inside the
// screen's width; controls outside a list are wholly on screen, and a
// list's rows start inside it (the rest scroll into view).
#include <gtest/gtest.h>

#include "game/editing/AvailableBuildingsUI.h"
#include "game/scene/MainScene.h"
#include "support/GameFixture.h"

namespace game {
namespace {

constexpr float kFingerPoints = 44;

class BuildMenuLook : public testing_support::GameTest {
 protected:
  BuildMenuLook() { EXPECT_EQ(StartGame(session()), ""); }

  void ExpectButtonsFit(const engine::Node& node, float w, float h, const engine::Node* list) {
    if (!node.IsActiveSelf()) return;
    if (node.scroll) list = &node;
    if (node.button) {
      const engine::Rect r = session().scene.RectOf(node);
      const std::string path = node.PathFromRoot();
      EXPECT_GE(r.x, 0) << path;
      EXPECT_LE(r.x + r.w, w + 0.01f) << path;
      EXPECT_GE(r.w, kFingerPoints) << path;
      EXPECT_GE(r.h, kFingerPoints) << path;
      if (list == nullptr) {
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.y + r.h, h + 0.01f) << path;
      } else {
        const engine::Rect view = session().scene.RectOf(*list);
        EXPECT_GE(r.y, view.y) << path;
        EXPECT_LE(view.y + view.h, h + 0.01f) << list->PathFromRoot();
      }
      ++buttons;
    }
    for (const auto& child : node.Children()) ExpectButtonsFit(*child, w, h, list);
  }
  int buttons = 0;
};

TEST_F(BuildMenuLook, EveryControlIsFingerSizedAndInsideTheScreenAtEverySize) {
  const struct {
    float w, h;
  } screens[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932}, {844, 390}, {1280, 720}, {853, 480}};
  auto* menu = session().Find<AvailableBuildingsUI>();
  ASSERT_NE(menu, nullptr);
  engine::Node& root = *session().scene.Root().FindPath("Main/BuildMenu");
  for (auto s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    session().scene.SetScreenSize(s.w, s.h);
    menu->OpenCategoryMenu();
    buttons = 0;
    ExpectButtonsFit(*root.FindChild("CategoryMenu"), s.w, s.h, nullptr);
    EXPECT_EQ(buttons, 1 + 5) << "Close and the five categories";
    for (const auto& [category, page] : menu->buildingScrollers) {
      SCOPED_TRACE(testing::Message() << "category " << category);
      menu->selectedCategory = category;
      menu->OpenMenu(category);
      buttons = 0;
      ExpectButtonsFit(*root.FindChild("Menu"), s.w, s.h, nullptr);
      EXPECT_GE(buttons, 3) << "Back, Close and at least one entry";
      menu->BackToCategories();
    }
    menu->CloseCategoryMenu();
  }
}

}  // namespace
}  // namespace game
