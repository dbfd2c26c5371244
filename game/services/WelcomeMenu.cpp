#include "game/services/WelcomeMenu.h"

namespace game {

// The welcome screen and its tutorials come with the shell.
void WelcomeMenu::OpenWelcomeMenu() {}

}  // namespace game
