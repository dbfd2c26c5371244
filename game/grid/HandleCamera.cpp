#include "game/grid/HandleCamera.h"

#include <algorithm>
#include <cmath>

#include "game/core/Session.h"
#include "game/core/GridSize.h"

namespace game {

namespace {
bool IsLift(engine::TouchPhase p) { return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Cancelled; }
std::uint32_t Bit(int fingerId) { return fingerId >= 0 && fingerId < 32 ? 1u << fingerId : 0; }
// Below this gap the two fingers are too close to measure a zoom by.
constexpr float kSmallestPinchGap = 1;
}  // namespace

HandleCamera::HandleCamera(Session& session) : session_(session) { Start(); }

CameraView& HandleCamera::View() { return session_.Get<CameraView>(); }

void HandleCamera::Start() {
  CameraView& view = View();
  view.viewSize = startZoom;
  view.FitTo(session_.scene.Width(), session_.scene.Height());
  xLowerBound = -2;
  xUpperBound = static_cast<float>(gridWidth) + 2;
  yLowerBound = -2;
  yUpperBound = static_cast<float>(gridHeight) + 2;
}

bool HandleCamera::BlockedByUi(const engine::Touch& t, const Screen& s) {
  return (fingersOnUi_ & Bit(t.fingerId)) != 0 || (s.isOverUi && s.isOverUi(t.x, t.y));
}

void HandleCamera::Update(float, std::span<const engine::Touch> touches, const Screen& screen) {
  // The screen may have turned or been resized since the last frame.
  View().FitTo(screen.widthPoints, screen.heightPoints);
  // A finger that lands on a control belongs to the control until it lifts,
  // even once it slides out over the map.
  for (const engine::Touch& t : touches) {
    if (t.phase == engine::TouchPhase::Began && screen.isOverUi && screen.isOverUi(t.x, t.y)) fingersOnUi_ |= Bit(t.fingerId);
  }

  if (touches.size() == 1 && !BlockedByUi(touches[0], screen) && View().oneFingerPans) {
    const engine::Touch& t = touches[0];
    if (lastID1 == -1 || lastID1 == t.fingerId) {
      if (wasZooming || lastID1 == -1 || !reset) {
        // A new drag, or the finger left after a pinch: it starts from
        // where it is, so the view does not jump.
        wasZooming = false;
        lastID1 = t.fingerId;
        reset = true;
        lastPosX = t.x;
        lastPosY = t.y;
      } else {
        Drag(t, screen);
      }
    }
    // A touch by another finger waits until all fingers are lifted.
  } else if (touches.size() == 2 && !BlockedByUi(touches[0], screen) && !BlockedByUi(touches[1], screen)) {
    const engine::Touch &a = touches[0], &b = touches[1];
    bool samePinch = wasZooming && a.fingerId == pinchA_ && b.fingerId == pinchB_;
    if (!samePinch || a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
      BeginPinch(a, b, screen);
    } else {
      Pinch(a, b, screen);
    }
    reset = false;
    wasZooming = true;
  } else if (touches.empty()) {
    lastID1 = -1;
    reset = false;
    wasZooming = false;
    fingersOnUi_ = 0;
  }

  for (const engine::Touch& t : touches) {
    if (IsLift(t.phase)) fingersOnUi_ &= ~Bit(t.fingerId);
  }
}

void HandleCamera::Drag(const engine::Touch& t, const Screen& s) {
  if (t.phase == engine::TouchPhase::Began) {
    lastPosX = t.x;
    lastPosY = t.y;
    return;
  }
  // The world point that was under the finger goes where the finger is now.
  engine::Point grabbed = View().camera.ScreenToWorld({lastPosX, lastPosY}, s.widthPoints, s.heightPoints);
  PutUnder(grabbed.x, grabbed.y, t.x, t.y, s);
  lastPosX = t.x;
  lastPosY = t.y;
}

void HandleCamera::BeginPinch(const engine::Touch& a, const engine::Touch& b, const Screen& s) {
  lastZoomDist = std::hypot(a.x - b.x, a.y - b.y);
  engine::Point pivot = View().camera.ScreenToWorld({(a.x + b.x) / 2, (a.y + b.y) / 2}, s.widthPoints, s.heightPoints);
  zoomPivotX = pivot.x;
  zoomPivotY = pivot.y;
  pinchA_ = a.fingerId;
  pinchB_ = b.fingerId;
}

void HandleCamera::Pinch(const engine::Touch& a, const engine::Touch& b, const Screen& s) {
  float dist = std::hypot(a.x - b.x, a.y - b.y);
  if (dist >= kSmallestPinchGap && lastZoomDist >= kSmallestPinchGap) {
    // The view shrinks as the fingers spread: twice the gap, half the size.
    SetSize(View().viewSize * lastZoomDist / dist, s);
    lastZoomDist = dist;
  }
  PutUnder(zoomPivotX, zoomPivotY, (a.x + b.x) / 2, (a.y + b.y) / 2, s);
}

void HandleCamera::PutUnder(float worldX, float worldY, float screenX, float screenY, const Screen& s) {
  engine::WorldCamera& camera = View().camera;
  if (s.heightPoints <= 0) return;
  const float unitsPerPoint = camera.ViewHeight() / s.heightPoints;
  // Screen y runs down, world y up.
  camera.x = std::clamp(worldX - (screenX - s.widthPoints / 2) * unitsPerPoint, xLowerBound, xUpperBound);
  camera.y = std::clamp(worldY + (screenY - s.heightPoints / 2) * unitsPerPoint, yLowerBound, yUpperBound);
}

void HandleCamera::SetSize(float size, const Screen& s) {
  CameraView& view = View();
  view.viewSize = std::clamp(size, minZoom, maxZoom);
  view.FitTo(s.widthPoints, s.heightPoints);
}

}  // namespace game
