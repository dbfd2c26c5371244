#pragma once
#include <string>

namespace game {

// The one formatter of every number shown to the player: a short text with
// a magnitude suffix (1500 -> "1.5K", 12345678 -> "12.3M"). Callers add
// their own signs, icons and labels around it.
class NumberHandler {
 public:
  // `decimals` 1 or 2 allows that many fractional digits; any other value
  // allows none.
  static std::string GetDisplay(double num, int decimals);
};

}  // namespace game
