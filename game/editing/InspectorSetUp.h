#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The building inspector and its wiring and copy screens, each from its
// own layout file under the main screen, with their controls bound and the
// inspector's taps on the map read once a frame. Returns an empty text, or
// why a layout file could not be read.
std::string SetUpInspector(Session& session, engine::Node& main, MainUIHandler& hud);

}  // namespace game
