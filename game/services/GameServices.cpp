#include "game/services/GameServices.h"

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

struct SignIn {
  std::optional<std::string> playerId;
};

}  // namespace

void GameServices::SignInAtStart() {
  if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
}

std::optional<std::string> GameServices::SignedInPlayerId() {
  if (!Session::HasCurrent()) return std::nullopt;
  const SignIn* state = Session::Current().Find<SignIn>();
  return state ? state->playerId : std::nullopt;
}

void GameServices::SetSignedInPlayer(std::optional<std::string> playerId) {
  Session::Current().Get<SignIn>().playerId = std::move(playerId);
}

}  // namespace game
