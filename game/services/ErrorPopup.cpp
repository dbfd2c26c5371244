/*
 * Puts a message on the session's pop-up, if there is one, and hides it by a timer on the
 * session's clock.
 */
#include "game/services/ErrorPopup.h"

#include "game/core/Session.h"

namespace game {

ErrorPopup::ErrorPopup(engine::Node* menu, engine::Node* text) : errorMenu(menu), errorText(text) {
  if (errorMenu) errorMenu->Hide();
}

void ErrorPopup::Show(Session& session, const std::string& message) {
  ErrorPopup* popup = session.Find<ErrorPopup>();
  if (popup == nullptr || popup->errorMenu == nullptr) return;
  if (popup->errorText) popup->errorText->SetText(message);
  popup->errorMenu->Show();
  engine::Node* menu = popup->errorMenu;
  // With messages at 0 s and 3 s, the first timer hides the second after 2 s.
  session.clock.After(kErrorSeconds, [menu] { menu->Hide(); });
}

}  // namespace game
