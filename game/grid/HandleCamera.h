#pragma once
#include <functional>
#include <span>

#include "engine/Input.h"
#include "game/grid/CameraView.h"

namespace game {

// One finger drags the view of the grid, two fingers pinch to zoom;
// touches that land on controls are left to the controls. Distances are
// in screen pixels, as the speeds were tuned in them.
class HandleCamera {
 public:
  struct Screen {
    float widthPoints = 0, heightPoints = 0;
    float pixelsPerPoint = 1;
    std::function<bool(float x, float y)> isOverUi;  // in points
  };

  HandleCamera();
  // Once when the screen starts: the view size and bounds.
  void Start();
  // Every frame, after the other per-frame work.
  void Update(float dt, std::span<const engine::Touch> touches, const Screen& screen);

  float moveSpeed = 0.75f;
  float zoomSpeed = 2;
  float minZoom = 5;
  float startZoom = 20;
  float maxZoom = 80;
  float lastZoomDist = 0;
  float zoomPivotX = 0, zoomPivotY = 0, zoomPivotZ = 0;
  float xLowerBound = -2, xUpperBound = 66, yLowerBound = -2, yUpperBound = 66;
  float lastPosX = 0, lastPosY = 0;
  int lastID1 = -1;
  bool reset = false;
  bool wasZooming = false;

 private:
  struct Pixel {
    float x, y;
  };
  static Pixel ToPixels(const engine::Touch& t, const Screen& s);
  void Drag(float dt, const engine::Touch& t, const Screen& s);
  void Pinch(float dt, const engine::Touch& a, const engine::Touch& b, const Screen& s);
  void SetSize(float size);
  CameraView& View();
};

}  // namespace game
