#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The contract menu from its layout file under the main screen, its
// controls and the HUD's contracts button bound, and the size of a set
// taken from its slots. Returns an empty text, or why the layout file could
// not be read.
std::string SetUpContractMenu(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
