#pragma once

namespace game {

class Session;

// The cloud copy of the save: written beside the local file while a
// player is signed in and cloud saving is on, and read right after a
// sign-in to decide whether it replaces the local save.
class CloudSaving {
 public:
  // The cloud check of this start has ended, one way or the other: the
  // loading screen waits for it.
  static bool IsInitiallyLoaded(Session& session);
  // The sign-in has ended without a player: there is no cloud to check.
  static void MarkInitiallyLoaded(Session& session);
};

}  // namespace game
