#pragma once

namespace game {

// Set while a placing, moving, rotating or removing mode is open: the open
// factory's animation stands still meanwhile. The editing modes set it
// (BuildingManager::SetEditing); the animation reads it.
struct EditingFlag {
  bool isEditing = false;
};

}  // namespace game
