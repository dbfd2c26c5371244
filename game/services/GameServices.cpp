#include "game/services/GameServices.h"

#include "game/core/Session.h"
#include "game/services/CloudSaving.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/SignedInPlayer.h"

namespace game {

namespace {

// The platform of this session and how its last sign-in went.
struct GameServicesState {
  std::unique_ptr<GamePlatform> platform = std::make_unique<NoGamePlatform>();
  bool loginCompleted = false;
};

}  // namespace

void GameServices::UsePlatform(Session& session, std::unique_ptr<GamePlatform> platform) {
  if (platform) session.Get<GameServicesState>().platform = std::move(platform);
}

void GameServices::SignInAtStart() {
  if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
  SignIn(Session::Current(), false);
}

void GameServices::SignIn(Session& session, bool promptAlways) {
  GameServicesState& state = session.Get<GameServicesState>();
  state.loginCompleted = false;
  state.platform->Authenticate(promptAlways, [&session, &state](GamePlatform::Status status) {
    // A failed sign-in leaves the game as it was: signed out, or signed in
    // as before.
    if (status == GamePlatform::Status::Success) session.Get<SignedInPlayer>().playerId = state.platform->SignedInPlayerId();
    // Until the cloud copy is read, a sign-in's end is the cloud check's too.
    CloudSaving::MarkInitiallyLoaded(session);
    state.loginCompleted = true;
  });
}

void GameServices::SignOut(Session& session) {
  session.Get<GameServicesState>().platform->SignOut();
  session.Get<SignedInPlayer>().playerId.reset();
}

bool GameServices::LoginCompleted(Session& session) { return session.Get<GameServicesState>().loginCompleted; }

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
  session.Get<GameServicesState>().platform->ReportAchievement(session.Get<GameSettings>().ServiceId(achievement));
}

void GameServices::ReportScore(Session& session, const std::string& leaderboard, std::int64_t score) {
  session.Get<GameServiceReports>().scores.emplace_back(leaderboard, score);
  session.Get<GameServicesState>().platform->ReportScore(session.Get<GameSettings>().ServiceId(leaderboard), score);
}

const GameServiceReports& GameServices::Reports(Session& session) { return session.Get<GameServiceReports>(); }

}  // namespace game
