#pragma once
#include <vector>

namespace pictures {

struct Offset {
  int dx, dy;  // y upwards, as on the grid
};

// The tiles a building of `tiles` tiles covers, in footprint order: a
// square spiral from the anchor that starts upwards and turns clockwise.
inline std::vector<Offset> FootprintOffsets(int tiles) {
  std::vector<Offset> out;
  int dx = 0, dy = 0, dir = 0;  // 0 up, 1 right, 2 down, 3 left
  int top = 0, right = 0, bottom = 0, left = 0;
  for (int i = 0; i < tiles; ++i) {
    if (i > 0) {
      const int sx[4] = {0, 1, 0, -1}, sy[4] = {1, 0, -1, 0};
      dx += sx[dir];
      dy += sy[dir];
      bool turn = false;
      if (dir == 0 && dy > top) top = dy, turn = true;
      if (dir == 1 && dx > right) right = dx, turn = true;
      if (dir == 2 && dy < bottom) bottom = dy, turn = true;
      if (dir == 3 && dx < left) left = dx, turn = true;
      if (turn) dir = (dir + 1) % 4;
    }
    out.push_back({dx, dy});
  }
  return out;
}

}  // namespace pictures
