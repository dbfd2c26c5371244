#pragma once
#include <nlohmann/json.hpp>

namespace game {

class Session;

// The state report's view of the tutorials: the one running (0 none, 1
// the interface, 2 building, 3 the warehouse), its panel by place and
// name, how many panels it has, and the last link its chat button asked
// for; and whether the tutorial and welcome menus are up.
nlohmann::json TutorialJson(Session& session);
nlohmann::json TutorialMenuJson(Session& session);
nlohmann::json WelcomeMenuJson(Session& session);

}  // namespace game
