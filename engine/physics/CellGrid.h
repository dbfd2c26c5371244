#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Volume.h"

namespace engine::physics {

// The uniform grid the world is cut into. Cell (0, 0) has its lower-left
// corner at (originX, originY). A box reaching past the grid's edge is
// kept in the edge cells, so nothing is ever rejected for being outside:
// far outside only means sharing the edge cells with everything else there.
struct GridShape {
  float originX = 0, originY = 0;
  float cellSize = 1;
  int columns = 1, rows = 1;

  // The open factory: tiles (0, 0) to (tilesX - 1, tilesY - 1), tile (x, y)
  // centred on the world point (x, y), one cell per tile, plus `margin`
  // cells on every side for items running off the edge.
  static GridShape ForFactory(int tilesX = 64, int tilesY = 64, int margin = 4);
};

// The cells a box covers, inclusive at both ends.
struct CellRange {
  std::int16_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool operator==(const CellRange&) const = default;
};

// A static volume as its cells keep it: its box, layer and first cell
// beside its handle, so that looking through a cell reads one packed array.
struct alignas(32) StaticEntry {
  Bounds box;
  VolumeHandle volume = kNoVolume;
  LayerMask layer = 0;            // MaskOf its layer
  std::int16_t firstX = 0, firstY = 0;  // the lowest cell it covers, to meet it once over many cells
};

// Per cell, the static volumes that cover it, packed, and a list of the
// moving volumes whose box begins there (the cell of the box's low
// corner): a moving volume is in one cell only, and moves between cells
// in constant time; a query widens its cells by the largest moving size
// to find them. Nothing allocates once the cells' arrays have grown to
// what they hold.
class CellGrid {
 public:
  static constexpr std::uint32_t kNil = 0xffffffffu;

  explicit CellGrid(const GridShape& shape);
  void ReserveMoving(std::size_t handles) { movingLinks_.reserve(handles); }

  const GridShape& Shape() const { return shape_; }
  int Cells() const { return shape_.columns * shape_.rows; }
  int CellIndex(int x, int y) const { return y * shape_.columns + x; }

  // The column or row holding a coordinate, clamped to the grid. For the
  // high edge of a half-open box, the last column it reaches into.
  int ColumnOf(float x) const { return Index(x, shape_.originX, shape_.columns, columnStart_); }
  int RowOf(float y) const { return Index(y, shape_.originY, shape_.rows, rowStart_); }
  int LastColumnOf(float maxX, int first) const { return LastIndex(maxX, first, shape_.originX, shape_.columns, columnEnd_); }
  int LastRowOf(float maxY, int first) const { return LastIndex(maxY, first, shape_.originY, shape_.rows, rowEnd_); }
  CellRange RangeOf(const Bounds& b) const;

  // Exact float thresholds of the functions above, so that a box's cells
  // can be kept by comparisons alone: for 1 <= x < columns,
  // ColumnOf(v) >= x exactly when v >= ColumnStart(x), and
  // LastColumnOf(v, first) >= x (for x > first) exactly when v > ColumnEnd(x).
  float ColumnStart(int x) const { return columnStart_[x]; }
  float ColumnEnd(int x) const { return columnEnd_[x]; }
  float RowStart(int y) const { return rowStart_[y]; }
  float RowEnd(int y) const { return rowEnd_[y]; }

  // Where a column or row begins; the edge cells reach on to infinity.
  double ColumnLow(int x) const;
  double ColumnHigh(int x) const;
  double RowLow(int y) const;
  double RowHigh(int y) const;

  void LinkStatic(VolumeHandle volume, const Bounds& box, LayerMask layer, const CellRange& range);
  void UnlinkStatic(VolumeHandle volume, const CellRange& range);
  // Calls visit(entry) for each static volume in the cell.
  template <class Visit>
  void ForEachStatic(int cell, Visit&& visit) const {
    const std::uint32_t count = staticCount_[cell];
    const StaticEntry* first = &inline_[static_cast<std::size_t>(cell) * kInline];
    for (std::uint32_t i = 0; i < count && i < kInline; ++i) visit(first[i]);
    if (count > kInline) {
      for (const StaticEntry& e : overflow_[cell]) visit(e);
    }
  }
  // The layers of the static volumes in a cell: a query that sees none of
  // them need not open the cell's array.
  LayerMask StaticLayers(int cell) const { return staticLayers_[cell]; }

  void LinkMoving(VolumeHandle volume, int cell, LayerMask layer);
  void UnlinkMoving(VolumeHandle volume);
  VolumeHandle FirstMoving(int cell) const { return movingHead_[cell]; }
  VolumeHandle NextMoving(VolumeHandle volume) const { return movingLinks_[volume].next; }
  LayerMask MovingLayer(VolumeHandle volume) const { return movingLinks_[volume].layer; }

 private:
  struct MovingLink {
    VolumeHandle prev = kNil, next = kNil;
    std::uint32_t cell = kNil;
    LayerMask layer = 0;  // beside the link, so a walk through a cell need not look further
  };
  static int Clamp(double f, int count) {
    // Written so that even a NaN lands in a cell (boxes refuse NaN anyway).
    const double c = f < count - 1 ? f : count - 1;
    return static_cast<int>(c > 0 ? c : 0);
  }
  // The exact rule, used to find the thresholds: the cell holding v is the
  // whole part of (v - origin) / cellSize, in doubles, clamped to the grid.
  int ExactIndex(float v, double origin, int count) const { return Clamp((double(v) - origin) * inverseCell_, count); }
  // The same from a float guess put right by the thresholds.
  int Index(float v, float origin, int count, const std::vector<float>& start) const {
    const float f = (v - origin) * inverseCellF_;
    int i = static_cast<int>(f < float(count - 1) ? (f > 0 ? f : 0) : float(count - 1));
    if (i < count - 1 && v >= start[i + 1]) ++i;
    if (i > 0 && v < start[i]) --i;
    return i;
  }
  // The last cell a half-open box ending at v reaches into, never below first.
  int LastIndex(float v, int first, float origin, int count, const std::vector<float>& end) const {
    int i = Index(v, origin, count, end);  // end[i] <= v < end[i + 1]; v > end[i] is what counts
    if (i > 0 && !(v > end[i])) --i;
    return i < first ? first : i;
  }

  GridShape shape_;
  double inverseCell_;
  float inverseCellF_;
  std::vector<float> columnStart_, columnEnd_, rowStart_, rowEnd_;
  // A cell's first static volumes side by side in one array (a tile and
  // its centre share a cache line), the rest in an array of the cell's own.
  static constexpr std::uint32_t kInline = 2;
  StaticEntry& StaticAt(int cell, std::uint32_t i) {
    return i < kInline ? inline_[static_cast<std::size_t>(cell) * kInline + i] : overflow_[cell][i - kInline];
  }
  std::vector<StaticEntry> inline_;
  std::vector<std::uint32_t> staticCount_;
  std::vector<std::vector<StaticEntry>> overflow_;
  std::vector<LayerMask> staticLayers_;
  std::vector<VolumeHandle> movingHead_;
  std::vector<MovingLink> movingLinks_;  // by handle
};

}  // namespace engine::physics
