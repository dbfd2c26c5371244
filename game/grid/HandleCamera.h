#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "engine/Input.h"
#include "game/grid/CameraView.h"

namespace game {

class Session;

// One finger drags the view of the grid, two fingers pinch to zoom;
// touches that land on controls are left to the controls. The map follows
// the fingers: the world point under a dragging finger stays under it, and
// a pinch keeps the point under the middle of the two fingers there while
// the view grows or shrinks with the gap between them. Everything is in
// points, so neither the frame rate nor the screen's density changes a
// gesture.
class HandleCamera {
 public:
  struct Screen {
    float widthPoints = 0, heightPoints = 0;
    float pixelsPerPoint = 1;  // not needed: gestures are measured in points
    std::function<bool(float x, float y)> isOverUi;  // in points
  };

  explicit HandleCamera(Session& session);
  // Once when the screen starts: the view size and bounds.
  void Start();
  // Every frame, after the other per-frame work. The frame time is not
  // needed: the view follows where the fingers are, not how fast.
  void Update(float dt, std::span<const engine::Touch> touches, const Screen& screen);

  float minZoom = 5;
  float startZoom = 20;
  float maxZoom = 80;
  float lastZoomDist = 0;                 // points between the pinching fingers last frame
  float zoomPivotX = 0, zoomPivotY = 0;  // world point held under the middle of the pinch
  float xLowerBound = -2, xUpperBound = 66, yLowerBound = -2, yUpperBound = 66;
  float lastPosX = 0, lastPosY = 0;  // the dragging finger's last position, points
  int lastID1 = -1;
  bool reset = false;
  bool wasZooming = false;

 private:
  void Drag(const engine::Touch& t, const Screen& s);
  void BeginPinch(const engine::Touch& a, const engine::Touch& b, const Screen& s);
  void Pinch(const engine::Touch& a, const engine::Touch& b, const Screen& s);
  // Moves the camera so that `world` lies under the screen point, within
  // the bounds.
  void PutUnder(float worldX, float worldY, float screenX, float screenY, const Screen& s);
  void SetSize(float size, const Screen& s);
  bool BlockedByUi(const engine::Touch& t, const Screen& s);
  CameraView& View();

  Session& session_;
  int pinchA_ = -1, pinchB_ = -1;  // the fingers of the pinch under way
  std::uint32_t fingersOnUi_ = 0;  // fingers that landed on a control, until lifted
};

}  // namespace game
