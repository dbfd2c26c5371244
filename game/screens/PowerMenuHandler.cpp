#include "game/screens/PowerMenuHandler.h"

#include "game/core/Session.h"

namespace game {

PowerMenuHandler* PowerMenuHandler::powerMenuHandler() {
  return Session::HasCurrent() ? Session::Current().Find<PowerMenuHandler>() : nullptr;
}

// The power budget arrives with the production core.
void PowerMenuHandler::LoadPowerOnStart() {}

}  // namespace game
