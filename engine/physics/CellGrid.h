#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Volume.h"

namespace engine::physics {

// The uniform grid the world is cut into. Cell (0, 0) has its lower-left
// corner at (originX, originY). A box reaching past the grid's edge is
// kept in the edge cells, so nothing is ever rejected for being outside:
// far outside only means sharing the edge cells with everything else there.
struct GridSpec {
  float originX = 0, originY = 0;
  float cellSize = 1;
  int columns = 1, rows = 1;

  // The open factory: tiles (0, 0) to (tilesX - 1, tilesY - 1), tile (x, y)
  // centred on the world point (x, y), one cell per tile, plus `margin`
  // cells on every side for items running off the edge.
  static GridSpec ForFactory(int tilesX = 64, int tilesY = 64, int margin = 4);
};

// The cells a box covers, inclusive at both ends.
struct CellRange {
  std::int16_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool operator==(const CellRange&) const = default;
};

// Per cell, two intrusive lists of the volumes that cover it: one for
// static volumes, one for moving ones. Nodes come from a pool with a free
// list, so moving a volume between cells never allocates once the pool
// has been reserved.
class CellGrid {
 public:
  enum List { kStatic = 0, kMoving = 1 };
  static constexpr std::uint32_t kNil = 0xffffffffu;

  explicit CellGrid(const GridSpec& spec);
  void ReserveNodes(std::size_t count) { nodes_.reserve(count); }

  const GridSpec& Spec() const { return spec_; }
  int Cells() const { return spec_.columns * spec_.rows; }
  int CellIndex(int x, int y) const { return y * spec_.columns + x; }

  // The column or row holding a coordinate, clamped to the grid. For the
  // high edge of a half-open box, the last column it reaches into.
  int ColumnOf(float x) const { return Clamp((double(x) - spec_.originX) * inverseCell_, spec_.columns); }
  int RowOf(float y) const { return Clamp((double(y) - spec_.originY) * inverseCell_, spec_.rows); }
  int LastColumnOf(float maxX, int first) const { return ClampEnd((double(maxX) - spec_.originX) * inverseCell_, first, spec_.columns); }
  int LastRowOf(float maxY, int first) const { return ClampEnd((double(maxY) - spec_.originY) * inverseCell_, first, spec_.rows); }
  CellRange RangeOf(const Bounds& b) const;

  // Where a column or row begins; the edge cells reach on to infinity.
  double ColumnLow(int x) const;
  double ColumnHigh(int x) const;
  double RowLow(int y) const;
  double RowHigh(int y) const;

  // Puts the volume in every cell of `range`; returns its chain of nodes.
  std::uint32_t Link(VolumeHandle volume, const CellRange& range, List list);
  // Takes a chain made by Link out of its cells and back to the pool.
  void Unlink(std::uint32_t chain, List list);

  std::uint32_t Head(List list, int cell) const { return heads_[list * Cells() + cell]; }
  std::uint32_t Next(std::uint32_t node) const { return nodes_[node].next; }
  VolumeHandle VolumeAt(std::uint32_t node) const { return nodes_[node].volume; }

 private:
  struct Node {
    VolumeHandle volume;
    std::uint32_t cell;
    std::uint32_t prev, next;  // within the cell's list
    std::uint32_t chain;       // the volume's next node
  };
  static int Clamp(double f, int count) {
    // Written so that even a NaN lands in a cell (boxes refuse NaN anyway).
    const double c = f < count - 1 ? f : count - 1;
    return static_cast<int>(c > 0 ? c : 0);
  }
  static int ClampEnd(double f, int first, int count) {
    int last = Clamp(f, count);
    if (last > first && static_cast<double>(last) == f) --last;  // the high edge itself is outside
    return last < first ? first : last;
  }

  GridSpec spec_;
  double inverseCell_;
  std::vector<std::uint32_t> heads_;
  std::vector<Node> nodes_;
  std::uint32_t freeNodes_ = kNil;
};

}  // namespace engine::physics
