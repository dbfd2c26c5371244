#pragma once

namespace game {

// A factory's building layout: which building covers which tile and how
// each tile is turned. The layout store fills it in.
class BuildingData {
 public:
  BuildingData() = default;
};

}  // namespace game
