#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"

namespace game {

class Session;
class MainUIHandler;

// The options menu from its layout, opened by the HUD's options button;
// `secondsSinceLastSave` is the game manager's save timer in whole seconds.
std::string SetUpOptionsMenu(Session& session, engine::Node& main, MainUIHandler& hud,
                             std::function<int()> secondsSinceLastSave);

}  // namespace game
