#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The factory screen from its layout file under the main screen, its
// controls and the HUD's factories button bound. Returns an empty text, or
// why the layout file could not be read.
std::string SetUpFactoryScreen(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
