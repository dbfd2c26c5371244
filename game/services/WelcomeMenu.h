#pragma once
#include "game/services/TriggeredMenu.h"

namespace game {

// The welcome a new player sees at the first launch: a few words and the
// way to the tutorials. The start sequence opens it through the static
// OpenWelcomeMenu, which finds the one the main scene made.
class WelcomeMenu : public TriggeredMenu {
 public:
  using TriggeredMenu::TriggeredMenu;
  static void OpenWelcomeMenu();
};

}  // namespace game
