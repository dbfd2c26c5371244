#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The Limits button beside the edit tools switches the bottleneck marks on
// and off; its face takes the marks' colour while they show.
std::string SetUpLimitsButton(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
