#pragma once
#include <string>

namespace game {

// What the player is told when the game starts: which save was used when
// it was not the plain one (a backup, or a new game beside a damaged
// file), and any repair the start made to the loaded state. Held by the
// session; empty after a clean start.
struct StartNotice {
  std::string fromLoad;  // set by every load of the save file
  std::string repair;    // set by the start sequence

  // Both parts, or empty.
  std::string Text() const {
    if (fromLoad.empty() || repair.empty()) return fromLoad + repair;
    return fromLoad + "\n" + repair;
  }
};

}  // namespace game
