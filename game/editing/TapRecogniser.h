#pragma once
#include <span>

#include "engine/Input.h"
#include "game/core/GridSize.h"

namespace game {

// Tells a tap on a tile from a drag of the map, for every editing mode and
// the inspector alike: a finger that lands on a tile, stays within a few
// pixels each frame and lifts quickly. Only the first touch is read.
class TapRecogniser {
 public:
  // Longest hold that still counts as a tap, in seconds.
  static constexpr float kTapTime = 0.2f;
  // Largest movement in one frame, in screen pixels, that keeps a tap alive.
  static constexpr float kTapMoveThreshold = 10.0f;

  // One frame's touches, in points, with the screen's pixels per point;
  // `tileUnder` names the tile under the first touch (kNoTile over a
  // control or off the grid). Answers the tapped tile, or kNoTile.
  template <typename TileUnder>
  TileKey Update(std::span<const engine::Touch> touches, float pixelsPerPoint, TileUnder&& tileUnder) {
    if (touches.empty()) return kNoTile;
    const engine::Touch& touch = touches[0];
    switch (touch.phase) {
      case engine::TouchPhase::Began: return Began(tileUnder(touch.x, touch.y));
      case engine::TouchPhase::Moved: Moved(touch, pixelsPerPoint); return kNoTile;
      case engine::TouchPhase::Ended: return Ended(touch);
      default: return kNoTile;
    }
  }

  bool isTapping = false;
  TileKey selectedTile = kNoTile;

 private:
  TileKey Began(TileKey tile);
  void Moved(const engine::Touch& touch, float pixelsPerPoint);
  TileKey Ended(const engine::Touch& touch);
};

}  // namespace game
