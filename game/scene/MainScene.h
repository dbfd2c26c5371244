#pragma once
#include <string>

#include "game/core/Session.h"

namespace game {

// Starts the game in a session: makes the game state (which loads the save
// file), counts the launch, builds the main scene from its layout, binds
// the HUD and the game loop to it, and runs the start sequence. Returns an
// empty text, or why the game could not start (a broken layout or content
// file), in which case nothing was changed on disk.
std::string StartGame(Session& session);

// The main scene alone, for a game state that already exists.
std::string CreateMainScene(Session& session);

}  // namespace game
