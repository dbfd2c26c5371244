#pragma once
#include <string>

#include "game/core/Session.h"

namespace game {

class DataHandler;

// Mends a loaded state that a normal launch cannot run on, which needs a
// factory to open: with no factory at all, factory 0 is made, switched on
// and opened; when the last open factory is not there, the first factory
// that is gets opened. Returns what was mended, in the player's words, or
// an empty text.
std::string RepairOpenFactory(DataHandler& data);

// What the start does with a loaded state before the offline catch-up:
// the repair above, the active list rebuilt from the factories' flags,
// the last open factory opened (the HUD shows it) and the power budget
// recomputed. Returns the repair's words.
std::string SetUpLoadedState(Session& session);

// Replacing the whole state while the game runs, which also puts the open
// factory's layout back on the grid, is ReplaceGameState in game/scene/.

}  // namespace game
