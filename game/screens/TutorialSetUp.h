#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class Session;

// The tutorials, the tutorial menu and the welcome menu from their layout
// files, over every screen the tutorials open, with their controls bound.
// Comes after the warehouse and factory screens. Returns an empty text, or
// why a layout file could not be read.
std::string SetUpTutorials(Session& session, engine::Node& main);

}  // namespace game
