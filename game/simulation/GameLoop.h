#pragma once

namespace game {

class Session;

// The running game's own clockwork, apart from any screen: the autosave
// every 60 seconds and the background production of the active factories
// every 5 seconds, and the state side of the start (which launch this is,
// the active list, the power budget, the offline catch-up).
struct GameLoopTimers {
  static constexpr float kSaveInterval = 60;
  static constexpr float kResourceInterval = 5;

  float time = 0;          // seconds towards the next autosave
  float resourceLoop = 0;  // seconds towards the next background step

  static GameLoopTimers& Of(Session& session);
};

// One frame: each timer fires at most once a frame and keeps its
// remainder, so a long frame is caught up over the frames that follow.
void StepGameLoop(Session& session, float dt);

// The start of a run on a loaded game state: a first launch makes (or
// keeps) factory 0 and opens it; a later one mends a state with no factory
// to open (saying so in the start notice), restores the active list and the
// open factory, rebuilds the power budget and credits the time the game was
// closed.
void StartGameState(Session& session);

// Credits every active factory for the time since the last save, at most
// 48 hours, when there is enough power.
void HandleOffline(Session& session);

// Takes a save as the autosave does (to the cloud too where allowed).
void SaveGame(Session& session);

}  // namespace game
