#include "game/grid/HandleCamera.h"

#include <algorithm>
#include <cmath>

#include "game/core/Session.h"
#include "game/core/GridSize.h"

namespace game {

HandleCamera::HandleCamera() { Start(); }

CameraView& HandleCamera::View() { return Session::Current().Get<CameraView>(); }

void HandleCamera::Start() {
  View().camera.orthographicSize = startZoom;
  xLowerBound = -2;
  xUpperBound = static_cast<float>(gridWidth) + 2;
  yLowerBound = -2;
  yUpperBound = static_cast<float>(gridHeight) + 2;
}

HandleCamera::Pixel HandleCamera::ToPixels(const engine::Touch& t, const Screen& s) {
  // Screen pixels from the bottom-left corner, y up like the world.
  return {t.x * s.pixelsPerPoint, (s.heightPoints - t.y) * s.pixelsPerPoint};
}

void HandleCamera::Update(float dt, std::span<const engine::Touch> touches, const Screen& screen) {
  auto overUi = [&screen](const engine::Touch& t) { return screen.isOverUi && screen.isOverUi(t.x, t.y); };
  if (touches.size() == 1 && !overUi(touches[0])) {
    const engine::Touch& t = touches[0];
    if (lastID1 != -1 && lastID1 != t.fingerId) return;  // another finger waits for all to lift
    if (wasZooming) {
      wasZooming = false;
      return;
    }
    if (reset || t.fingerId != lastID1) {
      if (lastID1 != -1) {
        Drag(dt, t, screen);
        return;
      }
      lastID1 = t.fingerId;
    } else {
      // After a pinch the remaining finger starts afresh: no jump.
      Pixel p = ToPixels(t, screen);
      lastPosX = p.x;
      lastPosY = p.y;
    }
    reset = true;
    Drag(dt, t, screen);
  } else if (touches.size() == 2 && !overUi(touches[0]) && !overUi(touches[1])) {
    Pinch(dt, touches[0], touches[1], screen);
    reset = false;
    wasZooming = true;
  } else if (touches.empty()) {
    lastID1 = -1;
    reset = false;
    wasZooming = false;
  }
}

void HandleCamera::Drag(float dt, const engine::Touch& t, const Screen& s) {
  Pixel p = ToPixels(t, s);
  if (t.phase == engine::TouchPhase::Began) {
    lastPosX = p.x;
    lastPosY = p.y;
    return;
  }
  if (t.phase != engine::TouchPhase::Moved) return;
  CameraView& view = View();
  float dx = p.x - lastPosX, dy = p.y - lastPosY;
  float speed = moveSpeed * (view.camera.orthographicSize / startZoom);
  // The camera moves against the finger, so the factory follows it.
  view.camera.x = std::clamp(view.camera.x - dx * dt * speed, xLowerBound, xUpperBound);
  view.camera.y = std::clamp(view.camera.y - dy * dt * speed, yLowerBound, yUpperBound);
  lastPosX = p.x;
  lastPosY = p.y;
}

void HandleCamera::SetSize(float size) { View().camera.orthographicSize = std::clamp(size, minZoom, maxZoom); }

void HandleCamera::Pinch(float dt, const engine::Touch& a, const engine::Touch& b, const Screen& s) {
  Pixel pa = ToPixels(a, s), pb = ToPixels(b, s);
  float dist = std::hypot(pa.x - pb.x, pa.y - pb.y);
  CameraView& view = View();
  if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
    lastZoomDist = dist;
    engine::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    engine::Point world = view.camera.ScreenToWorld(mid, s.widthPoints, s.heightPoints);
    zoomPivotX = world.x;
    zoomPivotY = world.y;
    zoomPivotZ = 0;
    return;
  }
  if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;
  float diff = dist - lastZoomDist;
  float size = view.camera.orthographicSize;
  if (diff > 10) {
    SetSize(size - diff * dt * zoomSpeed * (size / startZoom));
    zoomPivotX = std::clamp(zoomPivotX, xLowerBound, xUpperBound);
    zoomPivotY = std::clamp(zoomPivotY, yLowerBound, yUpperBound);
    zoomPivotZ = -10;
    float step = std::clamp(dt, 0.0f, 1.0f);
    view.camera.x += (zoomPivotX - view.camera.x) * step;
    view.camera.y += (zoomPivotY - view.camera.y) * step;
    lastZoomDist = dist;
  } else if (diff < -20) {
    SetSize(size - diff * dt * zoomSpeed * (size / startZoom));
    lastZoomDist = dist;
  }
}

}  // namespace game
