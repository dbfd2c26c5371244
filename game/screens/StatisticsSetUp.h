#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// Loads the statistics screen, binds its controls and opens it from the
// factory screen's header; "" or what went wrong.
std::string SetUpStatisticsScreen(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
