#pragma once

namespace game {

// Sign-in to the game-services platform at start. No platform is wired in
// yet, so every start counts as a sign-in that did not happen: the launch
// is counted in `logins` all the same.
class GameServices {
 public:
  static void SignInAtStart();
};

}  // namespace game
