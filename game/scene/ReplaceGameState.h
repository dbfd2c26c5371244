#pragma once
#include <string>

namespace game {

class Session;
struct SavedData;

// Replaces the game state with `saved` while the game runs (a cloud copy,
// another account, a restored backup) and redoes what the start does with
// it: SetUpLoadedState, then the open factory's layout onto the grid and
// the HUD. The production figures start afresh. The offline catch-up is
// the start's alone. Returns the repair's
// words.
std::string ReplaceGameState(Session& session, const SavedData& saved);

}  // namespace game
