#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// Loads the moving and rotating panels under the main screen, binds their
// controls and the HUD's move control, links the two modes and lets them
// read the touches each frame. A broken panel file stops the start with
// its message.
std::string SetUpMoveAndRotate(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
