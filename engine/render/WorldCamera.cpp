/*
 * Maps points between the y-up world and the y-down screen, using one scale for both axes.
 */
#include "engine/render/WorldCamera.h"

namespace engine {

Point WorldCamera::WorldToScreen(Point world, float screenW, float screenH) const {
  if (screenH <= 0 || orthographicSize <= 0) return {};
  // A height of 800 with orthographicSize 20 gives 800 / 40 = 20 screen units per tile.
  float perUnit = screenH / ViewHeight();
  return {screenW / 2 + (world.x - x) * perUnit, screenH / 2 - (world.y - y) * perUnit};
}

Point WorldCamera::ScreenToWorld(Point screen, float screenW, float screenH) const {
  if (screenH <= 0 || orthographicSize <= 0) return {x, y};
  float unitsPer = ViewHeight() / screenH;
  return {x + (screen.x - screenW / 2) * unitsPer, y - (screen.y - screenH / 2) * unitsPer};
}

}  // namespace engine
