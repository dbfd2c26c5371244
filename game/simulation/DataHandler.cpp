/*
 * Keeps the game state in the current Session: Instance() gives null without a session, while
 * Create() needs one to be there already.
 */
#include "game/simulation/DataHandler.h"

#include "game/core/Session.h"

namespace game {

DataHandler* DataHandler::Instance() {
  return Session::HasCurrent() ? Session::Current().Find<DataHandler>() : nullptr;
}

DataHandler& DataHandler::Create() {
  if (DataHandler* existing = Instance()) return *existing;
  DataHandler& data = Session::Current().Emplace<DataHandler>();
  if (!data.alreadyLoaded) data.Load();
  return data;
}

}  // namespace game
