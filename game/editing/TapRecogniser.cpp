/*
 * Remembers the tile a touch lands on and reports it at lift, unless movement or time has ruled
 * the tap out.
 */
#include "game/editing/TapRecogniser.h"

#include <cmath>

namespace game {

TileKey TapRecogniser::Began(TileKey tile) {
  selectedTile = tile;
  isTapping = tile != kNoTile;
  return kNoTile;
}

void TapRecogniser::Moved(const engine::Touch& touch, float pixelsPerPoint) {
  // Moving (3, 4) points at 2 pixels per point makes 10 pixels, which still counts as a tap.
  const float pixels = std::hypot(touch.deltaX, touch.deltaY) * pixelsPerPoint;
  if (pixels > kTapMoveThreshold) isTapping = false;
}

TileKey TapRecogniser::Ended(const engine::Touch& touch) {
  TileKey tapped = kNoTile;
  if (isTapping && touch.deltaTime < kTapTime && selectedTile != kNoTile) tapped = selectedTile;
  selectedTile = kNoTile;
  isTapping = false;
  return tapped;
}

}  // namespace game
