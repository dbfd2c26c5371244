#pragma once
#include <cstdint>
#include <memory>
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

class GamePlatform;

// Sign-in to the game-services platform the settings name, at start and
// from the options menu, and the grants and scores passed on to it. A
// sign-in that succeeds reads the cloud copy, which counts the launch in
// `logins` where it keeps the local save or takes over from it; one that
// fails counts the launch itself.
class GameServices {
 public:
  static void UsePlatform(Session& session, std::unique_ptr<GamePlatform> platform);
  static GamePlatform& Platform(Session& session);
  static void SignInAtStart();
  // The platform's answers and the cloud copy of a save just written, once
  // a frame.
  static void Update(Session& session);
  // Until the start's sign-in and cloud check have ended, hands over the
  // platform's answers as frames would; a platform that leaves them
  // unanswered after a few rounds leaves the check open.
  static void WaitForStartCheck(Session& session);
  // A sign-in the player asked for, which may always prompt; and sign-out,
  // after which nothing else changes.
  static void SignIn(Session& session, bool promptAlways);
  static void SignOut(Session& session);
  // The sign-in of this start (or the last one asked for) has ended, one
  // way or the other.
  static bool LoginCompleted(Session& session);
  // The signed-in player's id, or none while signed out.
  static std::optional<std::string> SignedInPlayerId();
  static std::optional<std::string> SignedInPlayerId(Session& session);
  // What the platform reports as signed in; tests stand in for a sign-in.
  static void SetSignedInPlayer(std::optional<std::string> playerId);

  // Grants an achievement (100 % progress) and submits a leaderboard
  // score; whether anyone is signed in does not matter.
  static void ReportAchievement(Session& session, const std::string& achievement);
  static void ReportScore(Session& session, const std::string& leaderboard, std::int64_t score);
  static const GameServiceReports& Reports(Session& session);
};

}  // namespace game
