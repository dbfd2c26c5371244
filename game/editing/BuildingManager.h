#pragma once

namespace game {

// The editing flag and the loading of a factory's layout onto the grid.
class BuildingManager {
 public:
  // True while a placing, moving, rotating or removing mode is open: the
  // open factory's animation stands still.
  static bool IsEditing();
  static void SetEditing(bool editing);
  // Shows the layout of the given factory on the grid.
  static void LoadLastOpen(int factoryId);
};

}  // namespace game
