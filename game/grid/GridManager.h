#pragma once

namespace game {

// Makes the grid of the open factory once, when the main screen is made:
// 64 x 64 tiles in a checkerboard, the camera over the centre.
class GridManager {
 public:
  static void CreateGrid(float screenAspect);
};

}  // namespace game
