#pragma once
#include <span>

#include "engine/Input.h"
#include "game/core/GridSize.h"

namespace game {

class Tile;

// What every editing mode asks of a touch: is it over a control, and which
// tile lies under it.
class FingerPos {
 public:
  static bool IsFingerDown(std::span<const engine::Touch> touches) { return !touches.empty(); }
  // Whether a control of the main scene lies under the point (points).
  static bool InputOnUI(float x, float y);
  // The tile under the first touch; null over a control or off the grid.
  static Tile* GetFingerTile(std::span<const engine::Touch> touches);
  // The tile under a screen point (points), whatever lies above it.
  static Tile* TileAt(float x, float y);
  // The position of the tile under a screen point, or kNoTile over a
  // control or off the grid: what the editing modes' taps read.
  static TileKey TileKeyUnder(float x, float y);
};

}  // namespace game
