#pragma once
#include "engine/Color.h"
#include "engine/Node.h"

namespace game {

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

  engine::Node* outline = nullptr;
  engine::Node* mainButtons = nullptr;
  engine::Node* factoryNameText = nullptr;
  engine::Node* factoryPowerText = nullptr;
};

}  // namespace game
