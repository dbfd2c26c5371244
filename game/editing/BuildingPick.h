#pragma once

namespace game {

// The building last picked in the build menu, for the placing mode to
// take up; -1 before any pick.
struct BuildingPick {
  int buildingId = -1;
};

}  // namespace game
