#pragma once
#include <string>

#include "game/simulation/Bottlenecks.h"

namespace game {

// A stream's limit in the player's words, for the inspector: "This belt
// carries 4/s of the 6/s asked."
std::string LimitText(const Limit& limit);

}  // namespace game
