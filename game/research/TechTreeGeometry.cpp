/*
 * Converts grid cells to content-area coordinates and splits parent-to-child connectors into
 * straight pieces.
 */
#include "game/research/TechTreeGeometry.h"

#include <cmath>

namespace game {

// With the default sizes, column 1, row 0 gives x = 175 + 275 = 450 and y = -175.
TechTreePoint TechTreeGeometry::GetNodePosition(int column, int row) const {
  return {static_cast<float>(width + column * (width + increment)),
          static_cast<float>(-(height + row * (height + increment)))};
}

TechTreePoint TechTreeGeometry::GetContentSize(int columns, int rows) const {
  return {static_cast<float>(increment + columns * (width + increment)),
          static_cast<float>(3 * (height + increment) + rows * (height + increment))};
}

std::vector<LineSegment> GetConnectorSegments(TechTreePoint from, TechTreePoint to, int nodeWidth,
                                              float increment, float thickness) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float w = static_cast<float>(nodeWidth);
  if (dy == 0) return {{dx - w, {dx / 2, 0}, false}};
  // k: the stub's length, from the parent's edge to just past the upright.
  const float k = increment / 2 + thickness;
  const float uprightX = w / 2 + increment / 4 + k / 2;
  // With dx 275, node width 150, increment 125 and thickness 4, k is 66.5: the stub spans x 75 to
  // 141.5, the upright 137.5 to 141.5, and the run 137.5 to 200, the child's left edge.
  return {
      {std::fabs(dy), {uprightX, dy / 2}, true},
      {dx - w - (k - thickness), {dx / 2 + k / 2 - thickness / 2, dy}, false},
      {k, {w / 2 + increment / 4 + thickness / 2, 0}, false},
  };
}

}  // namespace game
