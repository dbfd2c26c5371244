#pragma once
#include <string>

#include "game/core/Session.h"
#include "game/persistence/SavedData.h"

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

// Replaces the game state with `saved` while the game runs (a cloud copy,
// another account, a restored backup) and redoes what the start does with
// it: SetUpLoadedState, then the open factory's layout onto the grid. The
// offline catch-up is the start's alone. Returns the repair's words.
std::string ReplaceGameState(Session& session, const SavedData& saved);

}  // namespace game
