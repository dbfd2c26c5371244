#pragma once
#include <algorithm>

#include "engine/render/WorldCamera.h"

namespace game {

// Where the camera over the grid stands and how far it sees: the one the
// renderer draws the world with.
//
// How far it sees is `viewSize`, measured on a phone held upright (390 x
// 844 points): there it is the camera's own orthographic size, half the
// visible height in tiles. Every other screen shows across its shorter side
// the tiles that phone shows across its width, 2 x viewSize x 390 / 844, so
// a landscape phone, a tablet and the desktop window see buildings as big
// as the upright phone does, and turning the screen keeps the zoom.
struct CameraView {
  static constexpr float kPhoneShorterSide = 390, kPhoneLongerSide = 844;

  engine::WorldCamera camera{31.5f, 31.5f, 20};
  float viewSize = 20;
  float z = -10;
  // The backdrop behind the grid, centred on the camera.
  // Off while an editing mode draws on the map with one finger (the
  // blueprint box): two fingers still pinch and pan.
  bool oneFingerPans = true;
  float backdropX = 31.5f, backdropY = 31.5f, backdropWidth = 0, backdropHeight = 320;

  static float TilesAcrossShorterSide(float viewSize) { return 2 * viewSize * kPhoneShorterSide / kPhoneLongerSide; }

  // The camera's orthographic size that gives `viewSize` on a screen of
  // width x height (points or pixels alike).
  static float OrthographicSizeFor(float viewSize, float width, float height) {
    if (width <= 0 || height <= 0) return viewSize;
    return TilesAcrossShorterSide(viewSize) / 2 * height / std::min(width, height);
  }

  void FitTo(float width, float height) { camera.orthographicSize = OrthographicSizeFor(viewSize, width, height); }
};

}  // namespace game
