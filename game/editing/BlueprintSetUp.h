#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// Makes the blueprint mode with its panel (its own layout file, under the
// main screen and below the pop-ups), binds its controls and the HUD's
// blueprint control, and reads the map each frame. Answers what went wrong
// with the layout, or nothing.
std::string SetUpBlueprints(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
