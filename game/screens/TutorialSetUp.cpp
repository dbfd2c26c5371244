/*
 * Loads three layouts under the main node, puts the objects that run them in the session, and
 * binds their buttons. The layouts come first, so one that cannot be read returns its message
 * before an object is made or a button bound. Menu buttons start a tutorial, and the overlay's own
 * controls step through it or leave it. The button handlers hold references to the session's
 * objects, so those objects must live as long as the buttons can be pressed.
 */
#include "game/screens/TutorialSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/ButtonBinding.h"
#include "game/services/WelcomeMenu.h"

namespace game {

std::string SetUpTutorials(Session& session, engine::Node& main) {
  // Loaded after the screens the warehouse tutorial opens, so drawn over them.
  std::string fault;
  engine::Node* tutorialRoot = EditPanel::LoadPanel(session, main, "UI/Tutorial", fault);
  if (tutorialRoot == nullptr) return fault;
  engine::Node* menuRoot = EditPanel::LoadPanel(session, main, "UI/TutorialMenu", fault);
  if (menuRoot == nullptr) return fault;
  engine::Node* welcomeRoot = EditPanel::LoadPanel(session, main, "UI/WelcomeMenu", fault);
  if (welcomeRoot == nullptr) return fault;
  // Their roots stay shown: the tutorials show their own parts, the menus
  // open by their triggers.
  for (engine::Node* root : {tutorialRoot, menuRoot, welcomeRoot}) root->Show();

  auto& menu = session.Emplace<TutorialMenu>(session, menuRoot);
  auto& welcome = session.Emplace<WelcomeMenu>(session, welcomeRoot);
  auto& tutorial = session.Emplace<InteractiveTutorial>(session, tutorialRoot);
  tutorial.tutorialMenu = &menu;
  // Both screens are looked up once, here; one added to the session later would not reach the
  // tutorial.
  tutorial.warehouseUI = session.Find<WarehouseUI>();
  tutorial.factorySelectionUI = session.Find<FactorySelectionUI>();

  auto bind = [&tutorial](engine::Node* node, void (InteractiveTutorial::*handler)()) {
    // The handler is copied because it is a parameter of bind and gone by the time of a press; the
    // tutorial is held by reference.
    BindButton(node, [&tutorial, handler] { (tutorial.*handler)(); });
  };
  bind(tutorialRoot->FindPath("Controls/ForwardButton"), &InteractiveTutorial::Forward);
  bind(tutorialRoot->FindPath("Controls/BackButton"), &InteractiveTutorial::Backward);
  bind(tutorialRoot->FindPath("Controls/ExitButton"), &InteractiveTutorial::ExitButton);
  bind(menuRoot->FindPath("Menu/Box/InterfaceButton"), &InteractiveTutorial::StartUITutorial);
  bind(menuRoot->FindPath("Menu/Box/BuildingButton"), &InteractiveTutorial::StartBuildingTutorial);
  bind(menuRoot->FindPath("Menu/Box/WarehouseButton"), &InteractiveTutorial::StartWarehouseTutorial);
  bind(menuRoot->FindPath("Menu/Box/ChatButton"), &InteractiveTutorial::DiscordButton);
  BindButton(menuRoot->FindPath("Menu/Box/Header/CloseButton"), [&menu] { menu.Close(); });

  BindButton(welcomeRoot->FindPath("Menu/Box/TutorialsButton"), [&welcome, &menu] {
    // Closing first makes the tutorial menu replace the welcome menu.
    welcome.Close();
    menu.Open();
  });
  BindButton(welcomeRoot->FindPath("Menu/Box/PlayButton"), [&welcome] { welcome.Close(); });
  BindButton(welcomeRoot->FindPath("Menu/Box/Header/CloseButton"), [&welcome] { welcome.Close(); });
  return {};
}

}  // namespace game
