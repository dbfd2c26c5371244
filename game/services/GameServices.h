#pragma once
#include <optional>
#include <string>

namespace game {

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
};

}  // namespace game
