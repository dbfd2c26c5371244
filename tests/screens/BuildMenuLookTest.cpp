// What the player sees of the build menu: at every phone and window size
// each control of both pages is big enough for a finger and inside the
// screen's width; controls outside a list are wholly on screen, and a
// list's rows start inside it (the rest scroll into view).
#include <gtest/gtest.h>

#include "game/editing/AvailableBuildingsUI.h"
#include "game/scene/MainScene.h"
#include "support/ButtonsFit.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class BuildMenuLook : public testing_support::GameTest {
 protected:
  BuildMenuLook() { EXPECT_EQ(StartGame(session()), ""); }
};

TEST_F(BuildMenuLook, EveryControlIsFingerSizedAndInsideTheScreenAtEverySize) {
  auto* menu = session().Find<AvailableBuildingsUI>();
  ASSERT_NE(menu, nullptr);
  engine::Node& root = *session().scene.Root().FindPath("Main/BuildMenu");
  for (auto s : testing_support::kScreenSizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    session().scene.SetScreenSize(s.w, s.h);
    menu->OpenCategoryMenu();
    EXPECT_EQ(testing_support::ExpectButtonsFit(session().scene, *root.FindChild("CategoryMenu"), s.w, s.h), 1 + 5)
        << "Close and the five categories";
    for (const auto& [category, page] : menu->buildingScrollers) {
      SCOPED_TRACE(testing::Message() << "category " << category);
      menu->selectedCategory = category;
      menu->OpenMenu(category);
      EXPECT_GE(testing_support::ExpectButtonsFit(session().scene, *root.FindChild("Menu"), s.w, s.h), 3)
          << "Back, Close and at least one entry";
      menu->BackToCategories();
    }
    menu->CloseCategoryMenu();
  }
}

}  // namespace
}  // namespace game
