#pragma once
#include <string>

namespace game::content {

// Loads every catalogue of the current session and checks the content.
// Returns an empty text when all is well, otherwise one message naming the
// file, the field and what is wrong, for the start to show before it stops.
std::string LoadAll();

}  // namespace game::content
