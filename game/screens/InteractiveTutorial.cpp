/*
 * Runs three step-by-step tutorials, for the interface, for buildings and for the warehouse, each
 * a row of panels of which one is shown at a time. tutorialId and index hold the place, and the
 * active flag of a tutorial's root node tells whether it is running. Forward and Backward go
 * through StepTo, which swaps the panels, updates the shared controls and then runs the new step's
 * actions. Those actions report achievements and, in the warehouse tutorial, open and close the
 * real screens.
 */
#include "game/screens/InteractiveTutorial.h"

#include "game/core/Session.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/UiText.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace {

// The children of `root` from `first` on, in order.
std::vector<engine::Node*> Panels(engine::Node* root, std::size_t first) {
  // A null root or too few children gives an empty list. With `first` 1 and four children,
  // children 1 to 3 are returned.
  std::vector<engine::Node*> panels;
  if (root == nullptr) return panels;
  for (std::size_t i = first; i < root->ChildCount(); ++i) panels.push_back(root->Child(i));
  return panels;
}

}  // namespace

InteractiveTutorial::InteractiveTutorial(Session& session, engine::Node* root) : session_(session) {
  if (root == nullptr) return;
  uiTutorial = root->FindChild("UITutorial");
  buildingTutorial = root->FindChild("BuildingTutorial");
  warehouseTutorial = root->FindChild("WarehouseTutorial");
  controls = root->FindChild("Controls");
  // The interface and warehouse tutorials' first child is their shade, not
  // a panel; every child of the building tutorial is a panel.
  uiTutorialSections = Panels(uiTutorial, 1);
  buildingTutorialSections = Panels(buildingTutorial, 0);
  warehouseTutorialSections = Panels(warehouseTutorial, 1);
  // Hides whatever the layout left visible, so no tutorial counts as running at the start.
  ExitButton();
}

void InteractiveTutorial::StartUITutorial() { StartTutorial(kInterface); }
void InteractiveTutorial::StartWarehouseTutorial() { StartTutorial(kWarehouse); }

void InteractiveTutorial::StartBuildingTutorial() {
  buildingNum = 0;
  StartTutorial(kBuilding);
}

// Shows the first panel without running any step actions; those belong to moves made through
// StepTo.
void InteractiveTutorial::StartTutorial(int tutorial) {
  if (tutorialMenu) tutorialMenu->Close();
  ExitButton();  // one tutorial at a time
  index = 0;
  tutorialId = tutorial;
  const std::vector<engine::Node*>& panels = Sections(tutorial);
  // An earlier run may have ended on any panel, so all are hidden before the first is shown.
  for (engine::Node* panel : panels) panel->Hide();
  if (!panels.empty()) panels[0]->Show();
  // Must come before PlaceControlsOnCard, which finds the panel through Running and would find
  // none while the root is inactive.
  UiText::SetActive(Root(tutorial), true);
  UiText::SetActive(controls, true);
  ShowStepCount();
  PlaceControlsOnCard();
}

void InteractiveTutorial::Forward() {
  if (Running() == kNone) return;
  // With five panels, index 3 steps on to 4, and at index 4 the tutorial ends.
  if (index + 1 < static_cast<int>(Sections(tutorialId).size())) {
    StepTo(index + 1, true);
  } else {
    ExitButton();
  }
}

void InteractiveTutorial::Backward() {
  if (Running() == kNone) return;
  // Going back from the first panel leaves the tutorial.
  if (index == 0) {
    ExitButton();
  } else {
    StepTo(index - 1, false);
  }
}

// `next` must be a valid index, as it is used unchecked; Forward and Backward test the bounds
// before calling. The index changes before the step count, the controls and the actions, which all
// read it.
void InteractiveTutorial::StepTo(int next, bool forward) {
  const std::vector<engine::Node*>& panels = Sections(tutorialId);
  UiText::SetActive(panels[index], false);
  index = next;
  UiText::SetActive(panels[index], true);
  ShowStepCount();
  PlaceControlsOnCard();
  RunStepActions(forward);
}

// Leaves tutorialId and index as they are: hiding the roots is enough for Running to give kNone.
void InteractiveTutorial::ExitButton() {
  for (engine::Node* root : {uiTutorial, buildingTutorial, warehouseTutorial, controls}) UiText::SetActive(root, false);
}

void InteractiveTutorial::DiscordButton() {
  lastLink = session_.Get<GameSettings>().chatLink;
  if (openLink) openLink(lastLink);
}

// Reads the state from the root node instead of a flag of its own, so whatever hides that node
// also stops Forward and Backward.
int InteractiveTutorial::Running() const {
  const engine::Node* root = Root(tutorialId);
  return root && root->IsActiveSelf() ? tutorialId : kNone;
}

const std::vector<engine::Node*>& InteractiveTutorial::Sections(int tutorial) const {
  // Static, because the function returns a reference that must stay valid after the call.
  static const std::vector<engine::Node*> none;
  switch (tutorial) {
    case kInterface: return uiTutorialSections;
    case kBuilding: return buildingTutorialSections;
    case kWarehouse: return warehouseTutorialSections;
    default: return none;
  }
}

// With no tutorial running, Sections gives its empty list and the result is null.
engine::Node* InteractiveTutorial::CurrentPanel() const {
  const std::vector<engine::Node*>& panels = Sections(Running());
  return index >= 0 && index < static_cast<int>(panels.size()) ? panels[index] : nullptr;
}

engine::Node* InteractiveTutorial::Root(int tutorial) const {
  switch (tutorial) {
    case kInterface: return uiTutorial;
    case kBuilding: return buildingTutorial;
    case kWarehouse: return warehouseTutorial;
    default: return nullptr;
  }
}

void InteractiveTutorial::ShowStepCount() {
  if (controls == nullptr) return;
  // Players count from one: index 0 of five panels reads "1 / 5".
  const int count = static_cast<int>(Sections(tutorialId).size());
  UiText::SetText(controls->FindChild("StepCount"), std::to_string(index + 1) + " / " + std::to_string(count));
  // The last panel's Next ends the tutorial, and says so.
  UiText::SetText(controls->FindPath("ForwardButton/Label"), index + 1 < count ? "Next" : "Finish");
}

// Each card stands where it hides nothing its words point at (the
// warehouse tutorial's sit low, under the screens' tops, or high over a
// recipe book), so the shared Back, Next and X move onto the card shown.
void InteractiveTutorial::PlaceControlsOnCard() {
  const engine::Node* panel = CurrentPanel();
  const engine::Node* card = panel ? panel->FindChild("Card") : nullptr;
  if (controls == nullptr || card == nullptr) return;
  // A panel without a Card leaves the controls where they last stood.
  controls->rect = card->rect;
}

// `forward` matters only to the warehouse tutorial; an achievement step reports whichever way it
// is reached.
void InteractiveTutorial::RunStepActions(bool forward) {
  switch (tutorialId) {
    case kInterface:
      if (index == kInterfaceAchievementStep) GameServices::ReportAchievement(session_, GameServiceIds::achievement_knowledge_1);
      break;
    case kBuilding:
      if (index == kBuildingAchievementStep) GameServices::ReportAchievement(session_, GameServiceIds::achievement_knowledge_2);
      break;
    case kWarehouse: RunWarehouseStep(forward); break;
    default: break;
  }
}

// The warehouse tutorial walks the real screens: the factory's warehouse,
// an item's sub-menu, the factory screen and the open factory's sub-menu,
// opened and closed so that each panel has its screen behind it, going
// either way.
void InteractiveTutorial::RunWarehouseStep(bool forward) {
  WarehouseUI* warehouse = warehouseUI;
  FactorySelectionUI* factories = factorySelectionUI;
  if (warehouse == nullptr || factories == nullptr) return;
  const int openFactory = FactoryManager::GetActiveFactory();
  // The index is the step just arrived at. Going forward, 1 opens the warehouse, 3 its sub-menu, 5
  // confirms that and 6 moves to the factory screen. Going back, 4, 2 and 0 undo this in turn.
  switch (index) {
    case 0:
      if (!forward) warehouse->Close();
      break;
    case 1:
      if (forward) warehouse->Open();
      break;
    case 2:
      if (!forward) warehouse->ConfirmButton();
      break;
    case 3:
      if (forward) warehouse->OpenSubMenuFromTutorial();
      break;
    case 4:
      if (!forward) warehouse->OpenSubMenuFromTutorial();
      break;
    case 5:
      if (forward) {
        warehouse->ConfirmButton();
      } else {
        // Step 6 had left the warehouse for the factory screen. That closes first, since its Close
        // shows the main buttons again, and then the warehouse opens.
        factories->Close();
        warehouse->Open();
      }
      break;
    case 6:
      if (forward) warehouse->ToFactoryManagement();
      break;
    case 9:
      if (!forward) factories->CloseSubMenu();
      break;
    case 10:
      // Going back, the list must be opened again, because the achievement step closes it; going
      // forward it is up since step 6. The sub-menu is shown either way.
      if (!forward) factories->Open();
      factories->ShowSubMenu(openFactory);
      break;
    case kWarehouseAchievementStep:
      // Closes the sub-menu as well as the list, since the screen's Close leaves the sub-menu up.
      factories->CloseSubMenu();
      factories->Close();
      GameServices::ReportAchievement(session_, GameServiceIds::achievement_knowledge_3);
      break;
    default: break;
  }
}

}  // namespace game
