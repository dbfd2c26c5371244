#pragma once
#include <string>

#include "engine/Node.h"
#include "game/core/Command.h"
#include "game/services/ErrorPopup.h"

namespace game {

class MainUIHandler;

// What the moving and rotating modes share around their panels and taps.
namespace EditModeTools {

// Loads a mode's panel from its own layout file under the main screen,
// below the pop-ups, hidden until the mode opens. Null, with `error` set,
// when the file is broken.
engine::Node* LoadPanel(Session& session, engine::Node& main, const char* layout, std::string& error);

// Posts a command of the mode; a refusal shows its reason on the error
// pop-up. Whether it was done.
template <typename C>
bool Post(Session& session, const C& command) {
  CommandResult result = DoCommand(session, command);
  if (!result) ErrorPopup::Show(session, result.reason);
  return result.done;
}

// The click of a tap that did something.
void PlayClick(Session& session);

// Confirms the open mode: the marks go, the whole layout is stored and the
// game saved (even when nothing was changed), the animated factory runs again and the HUD comes back in place
// of the mode's panel.
void CloseEditing(Session& session, MainUIHandler* hud, engine::Node* panel);

}  // namespace EditModeTools

}  // namespace game
