#pragma once

namespace game {

// The power screen: the power budget, its purchases and the HUD's figures.
class PowerMenuHandler {
 public:
  static PowerMenuHandler* powerMenuHandler();
  // Rebuilds the power figures at start.
  void LoadPowerOnStart();
};

}  // namespace game
