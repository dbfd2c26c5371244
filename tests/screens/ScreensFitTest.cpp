// The inspector's, the contract menu's, the research screen's, the
// warehouse's, the factory screen's, the options menu's, the welcome back's
// and the tutorials' controls are on screen and big enough for a finger at
// every phone and window size; the tutorials' and the welcome menu's texts
// stand inside their boxes.
#include <algorithm>

#include "editing/EditFixture.h"
#include "game/editing/TapBuilding.h"
#include "game/grid/GridData.h"
#include "game/screens/AdPopupHandler.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/TechTreeUI.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/WarehouseUI.h"
#include "game/screens/WelcomeBackPanel.h"
#include "game/simulation/OfflineReport.h"
#include "game/services/WelcomeMenu.h"
#include "support/ButtonsFit.h"
#include "support/TextsFit.h"

namespace game {
namespace {

class ScreensFit : public EditTest {
 public:
  engine::Node& At(const char* path) { return *session().scene.Root().FindPath(path); }
  // Every size in turn, counting the buttons each shows.
  void ExpectFit(const char* path, int buttons) {
    for (auto s : testing_support::kScreenSizes) {
      SCOPED_TRACE(testing::Message() << path << " at " << s.w << " x " << s.h);
      session().scene.SetScreenSize(s.w, s.h);
      EXPECT_EQ(testing_support::ExpectButtonsFit(session().scene, At(path), s.w, s.h), buttons);
    }
    session().scene.SetScreenSize(390, 844);
  }
  // The texts at the two phone sizes, and the controls at every size.
  void ExpectFitWithTexts(const char* path, int buttons, testing_support::TextMeasure& measure) {
    ExpectFit(path, buttons);
    for (auto s : {testing_support::ScreenSize{390, 844}, testing_support::ScreenSize{320, 568}}) {
      SCOPED_TRACE(testing::Message() << path << " at " << s.w << " x " << s.h);
      session().scene.SetScreenSize(s.w, s.h);
      EXPECT_GT(testing_support::ExpectTextsFit(session().scene, At(path), measure), 0);
    }
    session().scene.SetScreenSize(390, 844);
  }
};

// The share of `a` that `b` covers.
float Covered(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 && a.w > 0 && a.h > 0 ? w * h / (a.w * a.h) : 0;
}

// Each shown contract entry's progress badge at every size: inside its
// entry, clear of the figures under the picture, and over no more than a
// corner of the item's picture, which must still be told at a glance.
void ExpectBadgesClear(engine::Scene& scene, const engine::Node& slots) {
  for (auto s : testing_support::kScreenSizes) {
    SCOPED_TRACE(testing::Message() << "at " << s.w << " x " << s.h);
    scene.SetScreenSize(s.w, s.h);
    int badges = 0;
    for (const auto& slot : slots.Children()) {
      const engine::Node* items = slot->FindPath("Scroller/Content/Items");
      if (items == nullptr || !slot->IsActiveSelf()) continue;
      for (const auto& entry : items->Children()) {
        const engine::Node* mark = entry->FindChild("Mark");
        if (!entry->IsActiveSelf() || mark == nullptr || !mark->IsActiveSelf()) continue;
        const std::string path = mark->PathFromRoot();
        const engine::Rect box = scene.RectOf(*mark), own = scene.RectOf(*entry);
        EXPECT_NEAR(Covered(box, own), 1, 1e-3) << path << " stands outside its entry";
        EXPECT_EQ(Covered(box, scene.RectOf(*entry->FindChild("Text"))), 0) << path << " covers the figures";
        EXPECT_LE(Covered(scene.RectOf(*entry->FindChild("Icon")), box), 0.1f) << path << " hides the item's picture";
        ++badges;
      }
    }
    EXPECT_GT(badges, 0);
  }
  scene.SetScreenSize(390, 844);
}

TEST_F(ScreensFit, TheInspectorsScreens) {
  Place(kSmelter, 30, 30);
  TapBuilding& inspect = *session().Find<TapBuilding>();
  inspect.TileTapped(*GridData::GetTile({30, 30}));
  ExpectFit("Main/Inspector/Panel", 5);  // the recipe, wiring, copy, done and close controls
  inspect.IOButton();
  ExpectFit("Main/WiringScreen", 2);  // output mode's switch and done
  inspect.ConfirmIOButton();
  inspect.CopyToButton();
  ExpectFit("Main/CopyScreen/WhatToCopyMenu", 4);
}

TEST_F(ScreensFit, TheContractMenuAndTheResearchScreensPanels) {
  ContractMenuHandler& contracts = *session().Find<ContractMenuHandler>();
  contracts.Open();
  int entries = 0;
  for (const ContractData& c : DataHandler::Instance()->contractData) entries += static_cast<int>(c.GetRequiredItems().size());
  ExpectFit("Main/ContractMenu/Menu", 2 + 4 + entries);  // close, new contracts, four rewards, the items
  ExpectBadgesClear(session().scene, At("Main/ContractMenu/Menu/Slots"));
  contracts.Close();
  TechTreeUI& tree = *session().Find<TechTreeUI>();
  tree.Open();
  tree.NodePressed(*tree.nodes.at(1));
  ExpectFit("Main/TechTree/Screen/HeaderBG", 1);
  ExpectFit("Main/TechTree/UnlockMenu", 2);
}

TEST_F(ScreensFit, TheWarehousesPagesSubMenusAndOffer) {
  WarehouseUI& warehouse = *session().Find<WarehouseUI>();
  warehouse.Open();
  const auto shown = [](const std::vector<engine::Node*>& nodes) {
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](const engine::Node* n) { return n->IsActiveSelf(); }));
  };
  warehouse.ComponentsButton();
  const int components = static_cast<int>(warehouse.scrollerBackgrounds[2]->ChildCount());
  ExpectFit("Main/Warehouse/Menu", 1 + 4 + components);  // close, the groups, the items
  // A component of two inputs: each crafter's section has three rows of
  // two inputs, the arrow and the product.
  warehouse.ItemSectionButtonPressed(At("Main/Warehouse/Menu/Pages/ComponentsPage/Scroller/Item29/Button"));
  ExpectFit("Main/Warehouse/SubMenu", 4 + 12 * shown(warehouse.currentSections));
  // The way on to an input shows the back button.
  warehouse.NewItemSelected(*warehouse.currentSections[0]->FindPath("RecipeSectionT1/Frame/Slots/Slot0"));
  ExpectFit("Main/Warehouse/SubMenu/Box/BookArea/RecipeBook/Header", 1);
  warehouse.GetMoreButton();
  ExpectFit("Main/Warehouse/GetMoreMenu", 3);
  warehouse.AcceptGetMoreAd();
  ExpectFit("Main/Warehouse/GetMoreClosureMenu", 2);
  warehouse.CloseClosureMenu();
  warehouse.ConfirmButton();
  warehouse.Close();
  warehouse.OpenMainWarehouse();
  warehouse.ItemSectionButtonPressed(At("Main/Warehouse/Menu/Pages/ComponentsPage/Scroller/Item29/Button"));
  ExpectFit("Main/Warehouse/MWSubMenu", 3 + 12 * shown(warehouse.currentSections));
}

TEST_F(ScreensFit, TheFactoryScreensListAndMenus) {
  for (int i = 0; i < 3; ++i) {
    DataHandler::Instance()->contractStars += 1e6;
    Done("buyFactory");
  }
  Done("activateFactory", {{"factory", 1}});
  FactorySelectionUI& screen = *session().Find<FactorySelectionUI>();
  screen.Open();
  ExpectFit("Main/FactoryMenu/Menu", 7);  // close, the two tabs, two entries, add, main warehouse
  screen.AddFactoryButton();
  ExpectFit("Main/FactoryMenu/BuyMenu", 3);
  screen.CloseBuyFactoryMenu();
  screen.ShowSubMenu(1);
  ExpectFit("Main/FactoryMenu/SubMenu", 6);  // close, open, warehouse, switch, rename, icon
  screen.EditNameButton();
  ExpectFit("Main/FactoryMenu/RenameMenu", 2);
  screen.CloseNameChangeMenu();
  screen.EditIconButton();
  ExpectFit("Main/FactoryMenu/IconMenu", 1 + static_cast<int>(screen.editIconScroller->ChildCount()));
}

TEST_F(ScreensFit, TheAdvertOffersMenus) {
  AdPopupHandler& popup = *session().Find<AdPopupHandler>();
  popup.AdButtonPressed();
  ExpectFit("Main/AdPopup/Menu", 2);  // close, watch
  popup.CloseMenu();
  popup.AfterAd();
  ExpectFit("Main/AdPopup/ClosureMenu", 2);  // close, OK
  engine::Node& contracts = At("Main/ContractMenu");
  struct Menu {
    const char* trigger;
    const char* path;
    int buttons;
  } menus[] = {{"TIOpen", "Main/ContractMenu/TurnInMenu", 2},  // close, watch
               {"BAOpen", "Main/ContractMenu/BonusAdMenu", 3},  // close, no, watch
               {"BACOpen", "Main/ContractMenu/BonusAdClosureMenu", 2}};
  for (const Menu& m : menus) {
    session().scene.FireTrigger(contracts, m.trigger);
    ExpectFit(m.path, m.buttons);
  }
}

TEST_F(ScreensFit, TheWelcomeBackPanelAtItsTallest) {
  // Enough factories for the list to scroll, the limit's line shown.
  OfflineReport& report = session().Emplace<OfflineReport>();
  report.awaySeconds = 60 * 3600, report.seconds = 48 * 3600, report.capped = true;
  for (int id = 0; id < 6; ++id) {
    OfflineReport::Factory& f = report.factories.emplace_back();
    f.id = id, f.name = "Factory: " + std::to_string(id + 1), f.seconds = report.seconds, f.capped = true;
    f.made.AddToInventory(10, 86400), f.made.AddToInventory(3, 86400);
  }
  session().Find<WelcomeBackPanel>()->OpenIfWorthShowing();
  ExpectFit("Main/WelcomeBack/Menu", 2);  // close, OK
}

TEST_F(ScreensFit, TheWelcomeMenuTheTutorialMenuAndEveryTutorialPanel) {
  testing_support::TextMeasure measure;
  if (!measure.Load()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  WelcomeMenu& welcome = *session().Find<WelcomeMenu>();
  welcome.Open();
  ExpectFitWithTexts("Main/WelcomeMenu/Menu", 3, measure);  // close, the tutorials, play
  welcome.Close();
  TutorialMenu& menu = *session().Find<TutorialMenu>();
  menu.Open();
  ExpectFitWithTexts("Main/TutorialMenu/Menu", 5, measure);  // close, three tutorials, chat
  menu.Close();
  InteractiveTutorial& tutorial = *session().Find<InteractiveTutorial>();
  for (void (InteractiveTutorial::*start)() : {&InteractiveTutorial::StartUITutorial, &InteractiveTutorial::StartBuildingTutorial,
                                               &InteractiveTutorial::StartWarehouseTutorial}) {
    (tutorial.*start)();
    // Each panel with the screens the warehouse tutorial opens behind it;
    // the shared X, Back and Next stand on its card.
    while (tutorial.Running() != InteractiveTutorial::kNone) {
      SCOPED_TRACE(tutorial.CurrentPanel()->PathFromRoot());
      ExpectFitWithTexts("Main/Tutorial", 3, measure);
      tutorial.Forward();
    }
  }
}

TEST_F(ScreensFit, TheOptionsMenuAndItsListPanel) {
  OptionsMenu& menu = *session().Find<OptionsMenu>();
  menu.Open();
  // close, sign-in, cloud, sound, frame counter, high contrast,
  // achievements, leaderboard, tutorials, chat, privacy, terms, save
  // export and import (the save file's path is a text field, no button)
  ExpectFit("Main/OptionsMenu/Menu", 14);
  menu.AchievementsButton();
  ExpectFit("Main/OptionsMenu/ListPanel", 1);
}

}  // namespace
}  // namespace game
