/*
 * Sorts volumes into cells: a static volume is copied into each cell it covers, a moving one is
 * chained into a single cell's list. The constructor settles the shape, sizes the per-cell arrays
 * and works out the float thresholds that the inline column and row functions rely on. RangeOf
 * turns a box into cells, and a static volume must be unlinked with the range it was linked with.
 */
#include "engine/physics/CellGrid.h"

#include <cmath>
#include <limits>

namespace engine::physics {

// With 64 tiles and a margin of 4 the origin is -4.5 and there are 72 columns; tile 0 falls in
// column 4, which runs from -0.5 to 0.5.
GridShape GridShape::ForFactory(int tilesX, int tilesY, int margin) {
  GridShape shape;
  shape.originX = -0.5f - static_cast<float>(margin);
  shape.originY = -0.5f - static_cast<float>(margin);
  shape.cellSize = 1;
  shape.columns = tilesX + 2 * margin;
  shape.rows = tilesY + 2 * margin;
  return shape;
}

CellGrid::CellGrid(const GridShape& shape) : shape_(shape) {
  if (shape_.columns < 1) shape_.columns = 1;
  if (shape_.rows < 1) shape_.rows = 1;
  if (shape_.columns > 0x7fff) shape_.columns = 0x7fff;  // cell ranges are 16-bit
  if (shape_.rows > 0x7fff) shape_.rows = 0x7fff;
  if (!(shape_.cellSize > 0)) shape_.cellSize = 1;
  inverseCell_ = 1.0 / shape_.cellSize;
  inverseCellF_ = static_cast<float>(inverseCell_);
  inline_.resize(static_cast<std::size_t>(Cells()) * kInline);
  staticCount_.assign(static_cast<std::size_t>(Cells()), 0);
  overflow_.resize(static_cast<std::size_t>(Cells()));
  staticLayers_.assign(static_cast<std::size_t>(Cells()), 0);
  movingHead_.assign(static_cast<std::size_t>(Cells()), kNil);
  // Found by stepping float by float from the rounded boundary: a handful
  // of steps at most, once.
  const float inf = std::numeric_limits<float>::infinity();
  // Slots 0 and count stay 0 and mean nothing: Index and LastIndex read only the boundaries 1 to
  // count - 1.
  auto thresholds = [&](double origin, int count, std::vector<float>& start, std::vector<float>& end) {
    start.assign(count + 1, 0);
    end.assign(count + 1, 0);
    for (int i = 1; i < count; ++i) {
      auto raw = [&](float v) { return (double(v) - origin) * inverseCell_; };
      float v = static_cast<float>(origin + double(i) * shape_.cellSize);
      while (raw(v) < i) v = std::nextafter(v, inf);
      while (raw(std::nextafter(v, -inf)) >= i) v = std::nextafter(v, -inf);
      start[i] = v;  // the least float at or past the boundary
      float w = static_cast<float>(origin + double(i) * shape_.cellSize);
      while (raw(w) > i) w = std::nextafter(w, -inf);
      while (raw(std::nextafter(w, inf)) <= i) w = std::nextafter(w, inf);
      end[i] = w;  // the greatest float at or before it
    }
  };
  thresholds(shape_.originX, shape_.columns, columnStart_, columnEnd_);
  thresholds(shape_.originY, shape_.rows, rowStart_, rowEnd_);
}

// On unit cells starting at -0.5, a box from 0.5 to 1.5 covers column 1 alone: its high edge
// touches column 2 without reaching into it.
CellRange CellGrid::RangeOf(const Bounds& b) const {
  CellRange r;
  r.x0 = static_cast<std::int16_t>(ColumnOf(b.minX));
  r.y0 = static_cast<std::int16_t>(RowOf(b.minY));
  r.x1 = static_cast<std::int16_t>(LastColumnOf(b.maxX, r.x0));
  r.y1 = static_cast<std::int16_t>(LastRowOf(b.maxY, r.y0));
  return r;
}

double CellGrid::ColumnLow(int x) const {
  return x <= 0 ? -std::numeric_limits<double>::infinity() : shape_.originX + double(x) * shape_.cellSize;
}
double CellGrid::ColumnHigh(int x) const {
  return x >= shape_.columns - 1 ? std::numeric_limits<double>::infinity() : shape_.originX + double(x + 1) * shape_.cellSize;
}
double CellGrid::RowLow(int y) const {
  return y <= 0 ? -std::numeric_limits<double>::infinity() : shape_.originY + double(y) * shape_.cellSize;
}
double CellGrid::RowHigh(int y) const {
  return y >= shape_.rows - 1 ? std::numeric_limits<double>::infinity() : shape_.originY + double(y + 1) * shape_.cellSize;
}

void CellGrid::LinkStatic(VolumeHandle volume, const Bounds& box, LayerMask layer, const CellRange& range) {
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      const int cell = CellIndex(x, y);
      const StaticEntry entry{box, volume, layer, range.x0, range.y0};
      std::uint32_t& count = staticCount_[cell];
      // The third entry of a cell becomes overflow_[cell][0], so overflow_ holds count - 2 entries
      // once count passes 2.
      if (count < kInline) {
        StaticAt(cell, count) = entry;
      } else {
        overflow_[cell].push_back(entry);
      }
      ++count;
      staticLayers_[cell] |= layer;
    }
  }
}

void CellGrid::UnlinkStatic(VolumeHandle volume, const CellRange& range) {
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      const int cell = CellIndex(x, y);
      std::uint32_t& count = staticCount_[cell];
      for (std::uint32_t i = 0; i < count; ++i) {
        if (StaticAt(cell, i).volume != volume) continue;
        // The last entry must be copied before the pop and the decrement. Removing the first of
        // three brings the overflow entry back inline, so no gap is left.
        StaticAt(cell, i) = StaticAt(cell, count - 1);  // order within a cell does not matter
        if (count > kInline) overflow_[cell].pop_back();
        --count;
        break;
      }
      // Another volume in the cell may share the layer, so the mask is gathered again from what
      // remains instead of clearing a bit.
      LayerMask layers = 0;
      for (std::uint32_t i = 0; i < count; ++i) layers |= StaticAt(cell, i).layer;
      staticLayers_[cell] = layers;
    }
  }
}

// Puts the volume at the head of the cell's list. It must not be linked already, or its old
// neighbours would still point at it.
void CellGrid::LinkMoving(VolumeHandle volume, int cell, LayerMask layer) {
  if (volume >= movingLinks_.size()) movingLinks_.resize(volume + 1);
  const VolumeHandle head = movingHead_[cell];
  movingLinks_[volume] = {kNil, head, static_cast<std::uint32_t>(cell), layer};
  if (head != kNil) movingLinks_[head].prev = volume;
  movingHead_[cell] = volume;
}

// The volume must be linked, since link.cell finds the head when nothing precedes it. Its next is
// reset too, so a walk must read NextMoving before unlinking.
void CellGrid::UnlinkMoving(VolumeHandle volume) {
  MovingLink& link = movingLinks_[volume];
  if (link.prev != kNil) {
    movingLinks_[link.prev].next = link.next;
  } else {
    movingHead_[link.cell] = link.next;
  }
  if (link.next != kNil) movingLinks_[link.next].prev = link.prev;
  link = {};
}

}  // namespace engine::physics
