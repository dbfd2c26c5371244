#pragma once

namespace engine {

struct Point {
  float x = 0, y = 0;
};

// The orthographic camera that looks at the grid. The world has y up, one
// unit per tile; the camera's view is centred on (x, y) and is
// 2 * orthographicSize units high, its width following the screen's aspect.
struct WorldCamera {
  float x = 0, y = 0;
  float orthographicSize = 20;

  float ViewHeight() const { return 2 * orthographicSize; }
  float ViewWidth(float screenW, float screenH) const { return screenH > 0 ? ViewHeight() * screenW / screenH : 0; }

  // Between the world and a screen of screenW x screenH (points or pixels,
  // y down from the top-left corner).
  Point WorldToScreen(Point world, float screenW, float screenH) const;
  Point ScreenToWorld(Point screen, float screenW, float screenH) const;
};

}  // namespace engine
