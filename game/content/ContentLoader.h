#pragma once
#include <string>

#include "game/content/ContentFault.h"

namespace game::content {

// Loads every catalogue of the current session and checks the content.
// Returns an empty text when the game can start, otherwise one message
// naming the file, the field and what is wrong, for the start to show
// before it stops. Missing pictures do not stop it: the game draws
// stand-ins, and `pictures` gets a line for the player (empty when none is
// missing).
std::string LoadAll(std::string* pictures = nullptr);

// The player's line for missing pictures (empty when none is missing).
std::string PicturesNotice(const ContentFaults& missing);

}  // namespace game::content
