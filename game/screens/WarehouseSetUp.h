#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The warehouse screen from its layout file under the main screen, its
// controls and the HUD's warehouse button bound (it opens the open
// factory's stock). Returns an empty text, or why the layout file could
// not be read.
std::string SetUpWarehouseScreen(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
