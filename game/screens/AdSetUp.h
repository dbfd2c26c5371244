#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class Session;
class MainUIHandler;

// Rewarded adverts from the backend the settings name, the standing star
// offer, and the play-testing backend's video; each reward is routed to
// the screen that asked for it. Set up after the screens it pays.
std::string SetUpAdverts(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
