#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// Makes the placing and removing modes with their panels, each from its
// own layout file under the main screen and below the pop-ups, binds their
// controls and the HUD's remove control, and reads their taps each frame.
// Answers what went wrong with a layout, or nothing.
std::string SetUpPlaceAndRemove(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
