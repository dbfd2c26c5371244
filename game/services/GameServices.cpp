#include "game/services/GameServices.h"

#include "game/simulation/DataHandler.h"

namespace game {

void GameServices::SignInAtStart() {
  if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
}

}  // namespace game
