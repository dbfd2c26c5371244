#pragma once
#include "engine/Color.h"
#include "engine/Node.h"

namespace game {

class Session;
struct PowerBudget;

// The HUD: the open factory's name and power figure, the main button group
// that full screens hide while they are open, and the outline that marks
// an editing mode.
class MainUIHandler {
 public:
  // Binds to the HUD's nodes under `hud` and registers itself, before any
  // other screen starts, so that the static setters work from start-up on.
  explicit MainUIHandler(engine::Node& hud);

  static MainUIHandler* mainUIHandler();

  void ShowOutline(engine::Color color);
  void HideOutline();
  void HideMainButtons();
  void ShowMainButtons();
  // No-ops until the HUD exists.
  static void SetFactoryName(const std::string& name);
  static void SetFactoryPower(const std::string& text);

  // Once a frame: the HUD's texts follow the model (the open factory's
  // name and power, the stars, the power budget). A text is only made anew
  // when its figure changed, so a steady frame allocates nothing.
  void Refresh(Session& session);
  // "<sprite=1>" remaining " / " total, as the HUD and the power screen show it.
  static std::string FormatPowerBudget(const PowerBudget& budget);

  engine::Node* outline = nullptr;
  engine::Node* mainButtons = nullptr;
  // The remove and move controls beside the main buttons, hidden with them.
  engine::Node* editTools = nullptr;
  engine::Node* factoryNameText = nullptr;
  engine::Node* factoryPowerText = nullptr;
  engine::Node* starCounterText = nullptr;
  engine::Node* powerBudgetText = nullptr;
  engine::Node* fpsText = nullptr;  // the frame driver's figure, shown by the player's switch

 private:
  struct Shown {
    int factory = -2;
    double stars = 0, power = 0, remaining = 0, total = 0;
    bool starsShown = false, budgetShown = false, powerShown = false;
  } shown_;
};

}  // namespace game
