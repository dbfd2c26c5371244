#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class Session;

// The welcome-back panel over the map and under the pop-ups, opened when
// the start's catch-up made something. Set up after the start sequence,
// whose catch-up fills its figures.
std::string SetUpWelcomeBack(Session& session, engine::Node& main);

}  // namespace game
