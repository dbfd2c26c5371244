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

GamePlatform& GameServices::Platform(Session& session) { return *session.Get<GameServicesState>().platform; }

void GameServices::SignInAtStart() { SignIn(Session::Current(), false); }

void GameServices::Update(Session& session) {
  // Answers first: what a save hands on below is answered on a later frame.
  Platform(session).DeliverAnswers();
  CloudSaving::SendWrittenSave(session);
}

void GameServices::WaitForStartCheck(Session& session) {
  // Each round answers one step: the open, then the read.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    if (LoginCompleted(session) && CloudSaving::IsInitiallyLoaded(session)) return;
    Platform(session).DeliverAnswers();
  }
}

void GameServices::SignIn(Session& session, bool promptAlways) {
  GameServicesState& state = session.Get<GameServicesState>();
  state.loginCompleted = false;
  state.platform->Authenticate(promptAlways, [&session, &state](GamePlatform::Status status) {
    if (status == GamePlatform::Status::Success) {
      session.Get<SignedInPlayer>().playerId = state.platform->SignedInPlayerId();
      // The cloud read marks the cloud check done when it ends.
      CloudSaving::OpenSave(session, false);
    } else {
      // Signed out (or signed in as before): the launch counts here, and
      // there is no cloud to wait for.
      if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
      CloudSaving::MarkInitiallyLoaded(session);
    }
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
  return SignedInPlayerId(Session::Current());
}

std::optional<std::string> GameServices::SignedInPlayerId(Session& session) {
  const SignedInPlayer* state = session.Find<SignedInPlayer>();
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
