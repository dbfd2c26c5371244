// The three tutorials, the tutorial menu and the welcome menu through their
// controls: Back on the first panel and Next on the last leave; the
// interface and warehouse tutorials' panels start after their shade; the
// warehouse tutorial opens and closes the real warehouse and factory
// screens step by step both ways, drawn over them; the achievements come
// at their steps, every time; the welcome menu greets a first launch only.
#include <algorithm>
#include <tuple>

#include "editing/EditFixture.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/WelcomeMenu.h"

namespace game {
namespace {

constexpr const char* kControls = "Main/Tutorial/Controls/";
constexpr const char* kMenuBox = "Main/TutorialMenu/Menu/Box/";

struct TutorialCase {
  int id;
  const char* startButton;
  const char* root;
  std::size_t firstPanel;  // the child the panels start from
  std::size_t leastPanels;
  const char* achievement;
  int achievementStep;
};
// The warehouse tutorial goes one panel past its achievement, so that the
// step can be reached going back too.
const TutorialCase kTutorials[] = {
    {InteractiveTutorial::kInterface, "InterfaceButton", "Main/Tutorial/UITutorial", 1, 12,
     GameServiceIds::achievement_knowledge_1, 11},
    {InteractiveTutorial::kBuilding, "BuildingButton", "Main/Tutorial/BuildingTutorial", 0, 18,
     GameServiceIds::achievement_knowledge_2, 17},
    {InteractiveTutorial::kWarehouse, "WarehouseButton", "Main/Tutorial/WarehouseTutorial", 1, 13,
     GameServiceIds::achievement_knowledge_3, 11},
};

class TutorialTest : public EditTest {
 public:
  TutorialMenu& Menu() { return *session().Find<TutorialMenu>(); }
  InteractiveTutorial& Tutorial() { return *session().Find<InteractiveTutorial>(); }
  WarehouseUI& Warehouse() { return *session().Find<WarehouseUI>(); }
  FactorySelectionUI& Factories() { return *session().Find<FactorySelectionUI>(); }
  engine::Node& At(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    if (node == nullptr) ADD_FAILURE() << "no node " << path;
    return node ? *node : session().scene.Root();
  }
  // A finger on the middle of the control: it must be the control that
  // takes the tap, over whatever screen the tutorial has opened.
  void TapOn(const std::string& path) {
    session().scene.Update(1);  // fades end
    const engine::Rect r = session().scene.RectOf(At(path));
    engine::Node* pressed = session().scene.Tap(r.x + r.w / 2, r.y + r.h / 2);
    ASSERT_NE(pressed, nullptr) << path << " took no tap";
    EXPECT_EQ(pressed->PathFromRoot(), path);
  }
  void Start(const TutorialCase& t) {
    Menu().Open();
    TapOn(std::string(kMenuBox) + t.startButton);
    ASSERT_EQ(Tutorial().Running(), t.id);
  }
  void Next() { TapOn(std::string(kControls) + "ForwardButton"); }
  void Back() { TapOn(std::string(kControls) + "BackButton"); }
  std::size_t Panels() { return Tutorial().Sections(Tutorial().tutorialId).size(); }
  long Grants(const char* id) {
    const auto& granted = GameServices::Reports(session()).achievements;
    return std::count(granted.begin(), granted.end(), id);
  }
};

TEST_F(TutorialTest, ThePanelsAreTheRootsChildrenFromTheFirstPanelOn) {
  for (const TutorialCase& t : kTutorials) {
    SCOPED_TRACE(t.root);
    engine::Node& root = At(t.root);
    const std::vector<engine::Node*>& panels = Tutorial().Sections(t.id);
    ASSERT_EQ(panels.size(), root.ChildCount() - t.firstPanel);
    EXPECT_GE(panels.size(), t.leastPanels) << "the steps that do something are numbered by the panels";
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i], root.Child(i + t.firstPanel)) << i;
    // What stands before the panels is not one: it has no card.
    if (t.firstPanel == 1) {
      EXPECT_EQ(root.Child(0)->FindChild("Card"), nullptr) << root.Child(0)->Name();
    }
    for (engine::Node* panel : panels) EXPECT_NE(panel->FindChild("Card"), nullptr) << panel->Name();
    EXPECT_FALSE(root.IsActiveSelf()) << "hidden until started";
  }
}

TEST_F(TutorialTest, StartingShowsTheFirstPanelAloneAndClosesTheMenu) {
  for (const TutorialCase& t : kTutorials) {
    SCOPED_TRACE(t.root);
    Start(t);
    EXPECT_FALSE(Menu().open);
    EXPECT_EQ(Tutorial().index, 0);
    const std::vector<engine::Node*>& panels = Tutorial().Sections(t.id);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->IsActiveSelf(), i == 0) << i;
    EXPECT_EQ(At(std::string(kControls) + "StepCount").GetText(), "1 / " + std::to_string(panels.size()));
    // Another tutorial started over this one starts afresh, alone.
    Next();
    EXPECT_EQ(Tutorial().index, 1);
  }
  for (const TutorialCase& t : kTutorials) EXPECT_EQ(At(t.root).IsActiveSelf(), t.id == kTutorials[2].id) << t.root;
}

TEST_F(TutorialTest, BackOnTheFirstPanelAndNextOnTheLastLeave) {
  enum class Leave { BackAtFirst, NextAtLast };
  for (const TutorialCase& t : kTutorials) {
    for (Leave leave : {Leave::BackAtFirst, Leave::NextAtLast}) {
      SCOPED_TRACE(testing::Message() << t.root << (leave == Leave::BackAtFirst ? " back at the first" : " next at the last"));
      Start(t);
      if (leave == Leave::NextAtLast) {
        while (Tutorial().index + 1 < static_cast<int>(Panels())) Next();
        EXPECT_EQ(At(std::string(kControls) + "ForwardButton/Label").GetText(), "Finish");
        Next();
      } else {
        Back();
      }
      EXPECT_EQ(Tutorial().Running(), InteractiveTutorial::kNone);
      EXPECT_FALSE(At(t.root).IsActiveSelf());
      EXPECT_FALSE(At("Main/Tutorial/Controls").IsActiveSelf());
      // A stray press on a hidden control does nothing.
      EXPECT_FALSE(session().scene.Press(At(std::string(kControls) + "ForwardButton")));
    }
  }
}

// Cards stand where they hide least of what they talk about, each its
// own; Back, Next and X go with the card shown, both ways.
TEST_F(TutorialTest, TheControlsStandOnTheCardShown) {
  const auto expectOnCard = [this] {
    const engine::Rect controls = session().scene.RectOf(At("Main/Tutorial/Controls"));
    const engine::Rect card = session().scene.RectOf(*Tutorial().CurrentPanel()->FindChild("Card"));
    EXPECT_EQ(std::tie(controls.x, controls.y, controls.w, controls.h), std::tie(card.x, card.y, card.w, card.h))
        << Tutorial().CurrentPanel()->Name();
  };
  for (const TutorialCase& t : kTutorials) {
    SCOPED_TRACE(t.root);
    Start(t);
    expectOnCard();
    while (Tutorial().index + 1 < static_cast<int>(Panels())) {
      Next();
      expectOnCard();
    }
    while (Tutorial().index > 0) {
      Back();
      expectOnCard();
    }
  }
}

// Which screens stand behind each panel of the warehouse tutorial, the
// same going forward and going back.
struct Screens {
  bool warehouse, itemMenu, factories, factoryMenu;
  bool operator==(const Screens&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Screens& s) {
  return out << "warehouse " << s.warehouse << ", item menu " << s.itemMenu << ", factories " << s.factories
             << ", factory menu " << s.factoryMenu;
}
const Screens kBehindWarehouseStep[] = {
    {false, false, false, false},  // 0: the Storage button
    {true, false, false, false},   // 1: the factory's stock
    {true, false, false, false},   // 2: the groups
    {true, true, false, false},    // 3: iron ore's sub-menu
    {true, true, false, false},    // 4: its recipe book
    {true, false, false, false},   // 5: the main warehouse
    {false, false, true, false},   // 6: the factory screen
    {false, false, true, false},   // 7
    {false, false, true, false},   // 8
    {false, false, true, false},   // 9
    {false, false, true, true},    // 10: the open factory's sub-menu
    {false, false, false, false},  // 11: all closed again
    {false, false, false, false},  // 12
};

TEST_F(TutorialTest, TheWarehouseTutorialOpensAndClosesTheRealScreensBothWays) {
  const auto behind = [this] {
    return Screens{Warehouse().menuOpen, Warehouse().subMenuOpen, Factories().menuOpen, Factories().subMenuOpen};
  };
  Start(kTutorials[2]);
  const int last = static_cast<int>(std::size(kBehindWarehouseStep)) - 1;
  ASSERT_GE(static_cast<int>(Panels()), last + 1);
  for (int step = 0; step <= last; ++step) {
    SCOPED_TRACE(testing::Message() << "forward to step " << step);
    if (step > 0) Next();
    EXPECT_EQ(behind(), kBehindWarehouseStep[step]);
    if (step == 3) {
      EXPECT_EQ(Warehouse().selectedItem, 2) << "the tutorial shows iron ore";
    }
    if (step == 10) {
      EXPECT_EQ(Factories().openedId, 0) << "the open factory's sub-menu";
    }
  }
  for (int step = last - 1; step >= 0; --step) {
    SCOPED_TRACE(testing::Message() << "back to step " << step);
    Back();
    EXPECT_EQ(behind(), kBehindWarehouseStep[step]);
  }
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf()) << "the map's buttons are back";
}

TEST_F(TutorialTest, BackFromTwelveToElevenClosesTheFactoryScreensAndGrantsAgain) {
  Start(kTutorials[2]);
  while (Tutorial().index < 12) Next();
  EXPECT_EQ(Grants(GameServiceIds::achievement_knowledge_3), 1);
  // Whatever the player opened meanwhile: the factory screen and a sub-menu.
  Factories().Open();
  Factories().ShowSubMenu(0);
  Back();
  EXPECT_EQ(Tutorial().index, 11);
  EXPECT_FALSE(Factories().menuOpen);
  EXPECT_FALSE(Factories().subMenuOpen);
  EXPECT_EQ(Grants(GameServiceIds::achievement_knowledge_3), 2);
}

TEST_F(TutorialTest, EachAchievementComesOnReachingItsStepEitherWay) {
  for (const TutorialCase& t : kTutorials) {
    SCOPED_TRACE(t.root);
    NewGame();
    Start(t);
    // Forward to the end: granted on arriving at the step, and only then.
    for (int step = 1; step < static_cast<int>(Panels()); ++step) {
      Next();
      EXPECT_EQ(Grants(t.achievement), step >= t.achievementStep ? 1 : 0) << "at step " << step;
    }
    // Back to the start: again on arriving at the step from the one after.
    while (Tutorial().index > 0) Back();
    const long reachedBack = static_cast<int>(Panels()) > t.achievementStep + 1 ? 1 : 0;
    EXPECT_EQ(Grants(t.achievement), 1 + reachedBack);
    // No other achievement comes from a tutorial.
    EXPECT_EQ(GameServices::Reports(session()).achievements.size(), static_cast<std::size_t>(1 + reachedBack));
  }
}

TEST_F(TutorialTest, TheTutorialMenuClosesAndItsChatButtonAsksForTheSettingsLink) {
  TutorialMenu& menu = Menu();
  menu.Open();
  EXPECT_TRUE(menu.open);
  std::vector<std::string> opened;
  Tutorial().openLink = [&opened](const std::string& link) { opened.push_back(link); };
  TapOn(std::string(kMenuBox) + "ChatButton");
  const std::string chat = session().Get<GameSettings>().chatLink;
  EXPECT_EQ(Tutorial().lastLink, chat);
  EXPECT_EQ(opened, std::vector<std::string>{chat});
  TapOn(std::string(kMenuBox) + "Header/CloseButton");
  EXPECT_FALSE(menu.open);
  EXPECT_EQ(Tutorial().Running(), InteractiveTutorial::kNone);
}

// The welcome menu as a launch leaves it, before any test closes it.
class WelcomeMenuTest : public testing_support::GameTest {
 public:
  TutorialMenu& Menu() { return *session().Find<TutorialMenu>(); }
  bool WelcomeShown() {
    session().scene.Update(1);
    engine::Node* box = session().scene.Root().FindPath("Main/WelcomeMenu/Menu");
    return box && box->IsActiveInHierarchy() && session().Find<WelcomeMenu>()->open;
  }
};

TEST_F(WelcomeMenuTest, GreetsTheFirstLaunchOnlyAndLeadsToTheTutorials) {
  ASSERT_EQ(StartGame(session()), "");
  EXPECT_TRUE(WelcomeShown()) << "a new game";
  ASSERT_TRUE(session().scene.Press(*session().scene.Root().FindPath("Main/WelcomeMenu/Menu/Box/TutorialsButton")));
  EXPECT_FALSE(WelcomeShown());
  EXPECT_TRUE(Menu().open);
  ASSERT_TRUE(DataHandler::Instance()->WaitForSaves());
  // The same player again, from the save: no welcome.
  Restart();
  ASSERT_EQ(StartGame(session()), "");
  EXPECT_GE(DataHandler::Instance()->logins, 2);
  EXPECT_FALSE(WelcomeShown()) << "a launch with a save";
  EXPECT_FALSE(Menu().open);
}

}  // namespace
}  // namespace game
