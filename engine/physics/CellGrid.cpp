#include "engine/physics/CellGrid.h"

#include <cmath>
#include <limits>

namespace engine::physics {

GridSpec GridSpec::ForFactory(int tilesX, int tilesY, int margin) {
  GridSpec spec;
  spec.originX = -0.5f - static_cast<float>(margin);
  spec.originY = -0.5f - static_cast<float>(margin);
  spec.cellSize = 1;
  spec.columns = tilesX + 2 * margin;
  spec.rows = tilesY + 2 * margin;
  return spec;
}

CellGrid::CellGrid(const GridSpec& spec) : spec_(spec) {
  if (spec_.columns < 1) spec_.columns = 1;
  if (spec_.rows < 1) spec_.rows = 1;
  if (spec_.columns > 0x7fff) spec_.columns = 0x7fff;  // cell ranges are 16-bit
  if (spec_.rows > 0x7fff) spec_.rows = 0x7fff;
  if (!(spec_.cellSize > 0)) spec_.cellSize = 1;
  inverseCell_ = 1.0 / spec_.cellSize;
  inverseCellF_ = static_cast<float>(inverseCell_);
  heads_.assign(2 * static_cast<std::size_t>(Cells()), kNil);
  // Found by stepping float by float from the rounded boundary: a handful
  // of steps at most, once.
  const float inf = std::numeric_limits<float>::infinity();
  auto thresholds = [&](double origin, int count, std::vector<float>& start, std::vector<float>& end) {
    start.assign(count + 1, 0);
    end.assign(count + 1, 0);
    for (int i = 1; i < count; ++i) {
      auto raw = [&](float v) { return (double(v) - origin) * inverseCell_; };
      float v = static_cast<float>(origin + double(i) * spec_.cellSize);
      while (raw(v) < i) v = std::nextafter(v, inf);
      while (raw(std::nextafter(v, -inf)) >= i) v = std::nextafter(v, -inf);
      start[i] = v;  // the least float at or past the boundary
      float w = static_cast<float>(origin + double(i) * spec_.cellSize);
      while (raw(w) > i) w = std::nextafter(w, -inf);
      while (raw(std::nextafter(w, inf)) <= i) w = std::nextafter(w, inf);
      end[i] = w;  // the greatest float at or before it
    }
  };
  thresholds(spec_.originX, spec_.columns, columnStart_, columnEnd_);
  thresholds(spec_.originY, spec_.rows, rowStart_, rowEnd_);
}

CellRange CellGrid::RangeOf(const Bounds& b) const {
  CellRange r;
  r.x0 = static_cast<std::int16_t>(ColumnOf(b.minX));
  r.y0 = static_cast<std::int16_t>(RowOf(b.minY));
  r.x1 = static_cast<std::int16_t>(LastColumnOf(b.maxX, r.x0));
  r.y1 = static_cast<std::int16_t>(LastRowOf(b.maxY, r.y0));
  return r;
}

double CellGrid::ColumnLow(int x) const {
  return x <= 0 ? -std::numeric_limits<double>::infinity() : spec_.originX + double(x) * spec_.cellSize;
}
double CellGrid::ColumnHigh(int x) const {
  return x >= spec_.columns - 1 ? std::numeric_limits<double>::infinity() : spec_.originX + double(x + 1) * spec_.cellSize;
}
double CellGrid::RowLow(int y) const {
  return y <= 0 ? -std::numeric_limits<double>::infinity() : spec_.originY + double(y) * spec_.cellSize;
}
double CellGrid::RowHigh(int y) const {
  return y >= spec_.rows - 1 ? std::numeric_limits<double>::infinity() : spec_.originY + double(y + 1) * spec_.cellSize;
}

std::uint32_t CellGrid::Link(VolumeHandle volume, const CellRange& range, List list) {
  std::uint32_t chain = kNil;
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      std::uint32_t n;
      if (freeNodes_ != kNil) {
        n = freeNodes_;
        freeNodes_ = nodes_[n].chain;
      } else {
        n = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({});
      }
      const auto cell = static_cast<std::uint32_t>(CellIndex(x, y));
      std::uint32_t& head = heads_[list * Cells() + cell];
      nodes_[n] = {volume, cell, kNil, head, chain};
      if (head != kNil) nodes_[head].prev = n;
      head = n;
      chain = n;
    }
  }
  return chain;
}

void CellGrid::Unlink(std::uint32_t chain, List list) {
  while (chain != kNil) {
    Node& node = nodes_[chain];
    if (node.prev != kNil) {
      nodes_[node.prev].next = node.next;
    } else {
      heads_[list * Cells() + node.cell] = node.next;
    }
    if (node.next != kNil) nodes_[node.next].prev = node.prev;
    const std::uint32_t following = node.chain;
    node.chain = freeNodes_;
    freeNodes_ = chain;
    chain = following;
  }
}

}  // namespace engine::physics
