#pragma once
#include <optional>
#include <string>

namespace game {

// Who is signed in to the game-services platform right now, as the
// services report it; the save stamps this id into the file. Not saved.
struct SignedInPlayer {
  std::optional<std::string> playerId;
};

}  // namespace game
