/*
 * Opens the current session's welcome menu, or does nothing when either is absent.
 */
#include "game/services/WelcomeMenu.h"

#include "game/core/Session.h"

namespace game {

void WelcomeMenu::OpenWelcomeMenu() {
  if (!Session::HasCurrent()) return;
  if (WelcomeMenu* menu = Session::Current().Find<WelcomeMenu>()) menu->Open();
}

}  // namespace game
