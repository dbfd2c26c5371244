#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace game {

class FactorySelectionUI;
class Session;
class TutorialMenu;
class WarehouseUI;

// The three tutorials: the interface, building a first chain, and the
// warehouse with the factory screen. Each is a root of panels shown one at
// a time with Back and Next; the warehouse tutorial opens and closes the
// real screens it talks about, and reaching a fixed step of each grants an
// achievement, every time it is reached.
class InteractiveTutorial {
 public:
  static constexpr int kNone = 0, kInterface = 1, kBuilding = 2, kWarehouse = 3;
  // The steps that grant the achievements.
  static constexpr int kInterfaceAchievementStep = 11;
  static constexpr int kBuildingAchievementStep = 17;
  static constexpr int kWarehouseAchievementStep = 11;

  // `root` holds the three tutorial roots and the shared controls.
  InteractiveTutorial(Session& session, engine::Node* root);

  void StartUITutorial();
  void StartBuildingTutorial();
  void StartWarehouseTutorial();
  void Forward();
  void Backward();
  void ExitButton();
  // The chat link of the settings, passed to whoever opens links.
  void DiscordButton();

  // The tutorial on screen (kNone when all three are hidden), its panels
  // and the panel shown.
  int Running() const;
  const std::vector<engine::Node*>& Sections(int tutorial) const;
  engine::Node* CurrentPanel() const;

  TutorialMenu* tutorialMenu = nullptr;
  WarehouseUI* warehouseUI = nullptr;
  FactorySelectionUI* factorySelectionUI = nullptr;
  // Opens a link in the browser or the desktop's handler; until it is set,
  // the link is only kept in lastLink.
  std::function<void(const std::string&)> openLink;
  std::string lastLink;

  engine::Node* uiTutorial = nullptr;
  engine::Node* buildingTutorial = nullptr;
  engine::Node* warehouseTutorial = nullptr;
  engine::Node* controls = nullptr;  // Back, Next, the step count and the exit
  std::vector<engine::Node*> uiTutorialSections;
  std::vector<engine::Node*> buildingTutorialSections;
  std::vector<engine::Node*> warehouseTutorialSections;
  int index = 0;
  int tutorialId = kNone;
  int buildingNum = 0;

 private:
  void StartTutorial(int tutorial);
  engine::Node* Root(int tutorial) const;
  // Hides the panel shown, shows the one at `next` and runs its step.
  void StepTo(int next, bool forward);
  void RunStepActions(bool forward);
  void RunWarehouseStep(bool forward);
  void ShowStepCount();
  void PlaceControlsOnCard();

  Session& session_;
};

}  // namespace game
