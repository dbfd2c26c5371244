#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The research screen from its layout file under the main screen, its tree
// built, its controls and the HUD's research button bound. Returns an empty
// text, or why the layout file could not be read.
std::string SetUpResearchScreen(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
