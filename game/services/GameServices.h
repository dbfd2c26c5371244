#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class Session;

// What the game has reported to the game-services platform this session,
// in order. Reports are fire and forget: nothing in the game reads them
// back, only tests and the platform's backend once there is one.
struct GameServiceReports {
  std::vector<std::string> achievements;                     // each grant, repeats included
  std::vector<std::pair<std::string, std::int64_t>> scores;  // leaderboard, score
};

// Sign-in to the game-services platform at start. No platform is wired in
// yet, so every start counts as a sign-in that did not happen: the launch
// is counted in `logins` all the same.
class GameServices {
 public:
  static void SignInAtStart();
  // The signed-in player's id, or none while signed out.
  static std::optional<std::string> SignedInPlayerId();
  // What the platform reports as signed in; tests stand in for a sign-in.
  static void SetSignedInPlayer(std::optional<std::string> playerId);

  // Grants an achievement (100 % progress) and submits a leaderboard
  // score; whether anyone is signed in does not matter.
  static void ReportAchievement(Session& session, const std::string& achievement);
  static void ReportScore(Session& session, const std::string& leaderboard, std::int64_t score);
  static const GameServiceReports& Reports(Session& session);
};

}  // namespace game
