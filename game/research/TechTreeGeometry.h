#pragma once
#include <vector>

namespace game {

// A place in the research screen's content area: x to the right, y
// upwards, so rows of the tree go down into negative y.
struct TechTreePoint {
  float x = 0;
  float y = 0;
};

// One straight piece of a connector line, placed by its centre relative to
// the parent node; `length` runs along x, or along y when `vertical`.
struct LineSegment {
  float length = 0;
  TechTreePoint centre;
  bool vertical = false;
};

// The research screen's cell sizes. The node cell is authored 150 x 150 and
// gets the padding once when the screen starts, so `width` and `height`
// here already hold it.
struct TechTreeGeometry {
  int padding = 25;
  int width = 150 + 25;
  int height = 150 + 25;
  int increment = 100;  // gap between cells

  // Where the node of a grid cell stands.
  TechTreePoint GetNodePosition(int column, int row) const;
  // The content area for a grid of `columns` columns whose longest column
  // has `rows` cells, with room to spare below.
  TechTreePoint GetContentSize(int columns, int rows) const;
  // What the lines are drawn with: the node picture's width (the cell
  // without its padding) and the gap the lines cross.
  int GetLineNodeWidth() const { return width - padding; }
  float GetLineIncrement() const { return static_cast<float>(padding + increment); }
};

// The line from a parent node at `from` to a child node at `to` (both in the
// content area): one piece straight across when they share a row; otherwise
// a step down (or up) half-way across the gap after the parent, in three
// pieces: the upright, the run along the child's row to its left edge, and
// the stub from the parent's right edge. `thickness` is the line's width.
std::vector<LineSegment> GetConnectorSegments(TechTreePoint from, TechTreePoint to, int nodeWidth,
                                              float increment, float thickness);

}  // namespace game
