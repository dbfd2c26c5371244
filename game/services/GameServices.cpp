#include "game/services/GameServices.h"

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/SignedInPlayer.h"

namespace game {

void GameServices::SignInAtStart() {
  if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
}

std::optional<std::string> GameServices::SignedInPlayerId() {
  if (!Session::HasCurrent()) return std::nullopt;
  const SignedInPlayer* state = Session::Current().Find<SignedInPlayer>();
  return state ? state->playerId : std::nullopt;
}

void GameServices::SetSignedInPlayer(std::optional<std::string> playerId) {
  Session::Current().Get<SignedInPlayer>().playerId = std::move(playerId);
}

void GameServices::ReportAchievement(Session& session, const std::string& achievement) {
  session.Get<GameServiceReports>().achievements.push_back(achievement);
}

void GameServices::ReportScore(Session& session, const std::string& leaderboard, std::int64_t score) {
  session.Get<GameServiceReports>().scores.emplace_back(leaderboard, score);
}

const GameServiceReports& GameServices::Reports(Session& session) { return session.Get<GameServiceReports>(); }

}  // namespace game
