#pragma once

namespace game {

class BuildingData;

// Shows a factory's stored layout on the live grid.
class LoadBuildings {
 public:
  static void Load(const BuildingData& layout);
  // Empties every tile; what the old factory's buildings held goes back to
  // its own stock. Its chain graph is left as it is.
  static void ResetGrid();
  static void SetupGrid(const BuildingData& layout);
};

}  // namespace game
