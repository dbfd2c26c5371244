#pragma once

namespace game {

// The welcome screen a new player sees at the first launch.
class WelcomeMenu {
 public:
  static void OpenWelcomeMenu();
};

}  // namespace game
