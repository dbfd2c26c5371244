/*
 * Tracks which volumes overlap and turns the changes into Enter and Exit events once per Step. A
 * handle indexes a set of parallel arrays, and each moving volume has an open region of bounds
 * within which neither its cells nor its relation to the static volumes it reports can change.
 * SetBounds does little more than store the box while it stays in that region; leaving it goes
 * through Moved, which relinks the grid and marks the volume dirty. Step has Refresh compare each
 * dirty volume with its list in contacts_, and only then frees removed handles.
 */
#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace engine::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Bounds kEverywhere{-kInf, -kInf, -kInf, -kInf};  // as a low bound: passes
constexpr Bounds kNowhere{kInf, kInf, kInf, kInf};         // as a low bound: fails

// A box without width or height is refused along with NaN and infinite ones, so a stored box has
// an inside to overlap with.
bool IsUsable(const Bounds& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.maxX > b.minX && b.maxY > b.minY;
}

constexpr Bounds kNoLimit{kInf, kInf, kInf, kInf};          // as a high bound

// The neighbouring floats, for finite values: one step of the bit
// pattern, which orders floats of one sign (far cheaper than nextafter).
float StepBits(float v, bool up) {
  // Both zeros are handled apart: one below the bit pattern of +0 is all ones, which is a NaN.
  if (v == 0) return up ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  // Among negative floats a larger pattern lies further from zero, so up means minus one there:
  // 1.0 goes from 0x3f800000 to 0x3f800001, -1.0 from 0xbf800000 to 0xbf7fffff.
  bits = (v > 0) == up ? bits + 1 : bits - 1;
  std::memcpy(&v, &bits, sizeof bits);
  return v;
}
float NextUp(float v) { return StepBits(v, true); }
float NextDown(float v) { return StepBits(v, false); }

// Narrows the region in which `box` keeps its relation to `other`: still
// overlapping, or still apart along the axis where the gap is widest.
void Narrow(const Bounds& box, const Bounds& other, Bounds& low, Bounds& high) {
  if (box.Overlaps(other)) {
    // A box from 0 to 2 over another from 1 to 3 goes on overlapping it while its minX stays below
    // 3 and its maxX above 1.
    high.minX = std::min(high.minX, other.maxX);
    high.minY = std::min(high.minY, other.maxY);
    low.maxX = std::max(low.maxX, other.minX);
    low.maxY = std::max(low.maxY, other.minY);
    return;
  }
  // A gap is negative where the boxes overlap on that axis and zero where they touch. Staying
  // apart on one axis is enough, and the wider gap leaves the most room to move.
  const float gapX = std::max(other.minX - box.maxX, box.minX - other.maxX);
  const float gapY = std::max(other.minY - box.maxY, box.minY - other.maxY);
  // "Stays <= edge" is "stays < the next float above it", so every bound is strict.
  if (gapX >= gapY) {
    if (box.maxX <= other.minX) {
      // If the other box starts at 5, maxX may still become exactly 5, as touching is not
      // overlapping.
      high.maxX = std::min(high.maxX, NextUp(other.minX));
    } else {
      low.minX = std::max(low.minX, NextDown(other.maxX));
    }
  } else if (box.maxY <= other.minY) {
    high.maxY = std::min(high.maxY, NextUp(other.minY));
  } else {
    low.minY = std::max(low.minY, NextDown(other.maxY));
  }
}

}  // namespace

TriggerWorld::TriggerWorld(const GridShape& grid, const TriggerCapacity& capacity) : grid_(grid) {
  const std::size_t volumes = capacity.staticVolumes + capacity.movingVolumes;
  box_.reserve(volumes);
  half_.reserve(volumes);
  info_.reserve(volumes);
  user_.reserve(volumes);
  regionLow_.reserve(volumes);
  regionHigh_.reserve(volumes);
  dirty_.reserve(volumes / 64 + 1);
  stamp_.reserve(volumes);
  freeHandles_.reserve(volumes);
  removed_.reserve(volumes);
  moving_.reserve(capacity.movingVolumes);
  grid_.ReserveMoving(volumes);
  contacts_.Reserve(volumes);
  contacts_.ReserveBlocks(2 * capacity.movingVolumes);
  events_.reserve(4 * capacity.movingVolumes + capacity.staticVolumes);
  before_.reserve(256);
  after_.reserve(256);
  reportMask_[static_cast<int>(Layer::Item)] = Layer::Tile | Layer::Center;
}

VolumeHandle TriggerWorld::AddStatic(Layer layer, const Bounds& box, std::uint64_t user, bool enabled) {
  return Add(layer, box, user, enabled, false);
}

VolumeHandle TriggerWorld::AddMoving(Layer layer, const Bounds& box, std::uint64_t user, bool enabled) {
  return Add(layer, box, user, enabled, true);
}

// Takes a freed handle if there is one, else grows the per-handle arrays together so that the new
// handle is valid in each. Gives kNoVolume for an unusable box or a layer out of range.
VolumeHandle TriggerWorld::Add(Layer layer, const Bounds& box, std::uint64_t user, bool enabled, bool moving) {
  if (!IsUsable(box) || static_cast<int>(layer) >= kLayerCount) return kNoVolume;
  VolumeHandle v;
  if (!freeHandles_.empty()) {
    v = freeHandles_.back();
    freeHandles_.pop_back();
  } else {
    v = static_cast<VolumeHandle>(box_.size());
    box_.emplace_back();
    half_.emplace_back();
    info_.emplace_back();
    user_.emplace_back();
    regionLow_.emplace_back();
    regionHigh_.emplace_back();
    stamp_.emplace_back();
    contacts_.Resize(box_.size());
    dirty_.resize(box_.size() / 64 + 1);
  }
  box_[v] = box;
  half_[v] = {box.Width() / 2, box.Height() / 2};
  // Recorded as live but not yet enabled, so that SetEnabled below sees a change and links the
  // volume.
  info_[v] = Info{layer, moving, true, false, CellRange{}};
  user_[v] = user;
  // Off, a moving volume may go anywhere unnoticed; a static one is
  // relinked whenever it moves.
  regionLow_[v] = moving ? kEverywhere : kNowhere;
  regionHigh_[v] = kNoLimit;
  if (moving) {
    // A reused handle may belong in the middle; ReleaseRemoved searches this list by halves and
    // needs it sorted.
    moving_.insert(std::lower_bound(moving_.begin(), moving_.end(), v), v);
    // Removing volumes leaves the bit set. Step uses it to make movers look again, and the Exit
    // for a layer's last moving volume may depend on that.
    movingLayers_ |= MaskOf(layer);
    NoteMovingSize(box);
  }
  if (enabled) SetEnabled(v, true);
  return v;
}

bool TriggerWorld::IsLive(VolumeHandle volume) const { return volume < info_.size() && info_[volume].live; }

bool TriggerWorld::Remove(VolumeHandle volume) {
  if (!IsLive(volume)) return false;
  // Done while the volume is still live, as SetEnabled refuses dead handles. It takes the volume
  // off the grid and marks the movers that may have to report an Exit.
  SetEnabled(volume, false);
  info_[volume].live = false;
  // The handle is not free until the end of the next Step, so no new volume can take it while
  // contact lists still name the old one.
  removed_.push_back(volume);
  return true;
}

bool TriggerWorld::SetEnabled(VolumeHandle volume, bool enabled) {
  if (!IsLive(volume)) return false;
  Info& info = info_[volume];
  if (info.enabled == enabled) return true;
  info.enabled = enabled;
  if (enabled) {
    Link(volume);
  } else {
    Unlink(volume);
  }
  if (info.moving) {
    // Until the step has looked, every move goes through Moved.
    regionLow_[volume] = enabled ? kNowhere : kEverywhere;
    // regionHigh_ may still hold old limits. Enabled, kNowhere fails whatever they are; disabled,
    // a move past them ends in Moved, which returns at once.
    Invalidate(volume);
  } else {
    // Unlink leaves info.cells as it was, so this finds the movers around the volume when it is
    // switched off as well as on.
    InvalidateMovingIn(info.cells);
  }
  return true;
}

// Empties the list without Exit events, so the next Step reports Enter again for whatever the
// volume still overlaps.
bool TriggerWorld::ForgetContacts(VolumeHandle volume) {
  if (!IsLive(volume) || !info_[volume].moving) return false;
  contacts_.Clear(volume);
  Invalidate(volume);
  return true;
}

bool TriggerWorld::SetBounds(VolumeHandle volume, const Bounds& box) {
  if (!IsLive(volume) || !IsUsable(box)) return false;
  half_[volume] = {box.Width() / 2, box.Height() / 2};
  if (info_[volume].moving) NoteMovingSize(box);
  box_[volume] = box;
  // A static volume has kNowhere as its low bound, so each change of its box takes this path.
  if (!StrictlyInside(box, regionLow_[volume], regionHigh_[volume])) Moved(volume);
  return true;
}

bool TriggerWorld::SetUserValue(VolumeHandle volume, std::uint64_t user) {
  if (!IsLive(volume)) return false;
  user_[volume] = user;
  return true;
}

void TriggerWorld::Moved(VolumeHandle volume) {
  Info& info = info_[volume];
  if (!info.enabled) return;
  if (info.moving) {
    regionLow_[volume] = kNowhere;  // until the step has looked
    Invalidate(volume);
    const CellRange cells = grid_.RangeOf(box_[volume]);
    if (cells == info.cells) return;
    // Only the cell of the low corner holds the link; a change at the high end needs just the new
    // range stored.
    if (cells.x0 != info.cells.x0 || cells.y0 != info.cells.y0) {
      grid_.UnlinkMoving(volume);
      grid_.LinkMoving(volume, grid_.CellIndex(cells.x0, cells.y0), MaskOf(info.layer));
    }
    info.cells = cells;
    return;
  }
  // Movers near the old cells may have to report an Exit, those near the new ones an Enter. Link
  // overwrites info.cells, so the old range must be used first.
  InvalidateMovingIn(info.cells);
  Unlink(volume);
  Link(volume);
  InvalidateMovingIn(info.cells);
}

void TriggerWorld::Link(VolumeHandle volume) {
  Info& info = info_[volume];
  // Kept because UnlinkStatic needs this very range to find the entries again, even after box_ has
  // changed.
  info.cells = grid_.RangeOf(box_[volume]);
  if (info.moving) {
    grid_.LinkMoving(volume, grid_.CellIndex(info.cells.x0, info.cells.y0), MaskOf(info.layer));
  } else {
    grid_.LinkStatic(volume, box_[volume], MaskOf(info.layer), info.cells);
  }
}

void TriggerWorld::Unlink(VolumeHandle volume) {
  Info& info = info_[volume];
  if (info.moving) {
    grid_.UnlinkMoving(volume);
  } else {
    grid_.UnlinkStatic(volume, info.cells);
  }
}

// The largest sizes only grow, so a search widened by them still reaches each mover after the
// largest has gone. NextUp makes up for the rounding in the subtraction.
void TriggerWorld::NoteMovingSize(const Bounds& box) {
  const float width = NextUp(box.Width()), height = NextUp(box.Height());
  if (width > movingWidth_) movingWidth_ = width;
  if (height > movingHeight_) movingHeight_ = height;
  const double inverseCell = 1.0 / grid_.Shape().cellSize;
  // A width of 1.5 on unit cells gives 2: a mover reaching into a column begins at most two
  // columns before it. The cap keeps the cast within int.
  movingSpanX_ = static_cast<int>(std::min(double(movingWidth_) * inverseCell, 1e6)) + 1;
  movingSpanY_ = static_cast<int>(std::min(double(movingHeight_) * inverseCell, 1e6)) + 1;
}

// Only the low side grows, as movers are listed by their low corner. With a largest width of 0.6,
// a box starting at 5 must look from about 4.4 to meet a mover lying from 4.5 to 5.1.
Bounds TriggerWorld::WidenedForMoving(const Bounds& box) const {
  return {NextDown(box.minX - movingWidth_), NextDown(box.minY - movingHeight_), box.maxX, box.maxY};
}

void TriggerWorld::SetReportMask(Layer moving, LayerMask reported) {
  const int layer = static_cast<int>(moving);
  if (layer >= kLayerCount || reportMask_[layer] == reported) return;
  reportMask_[layer] = reported;
  // Refresh filters by the new mask, so the next Step gives an Exit for contacts no longer
  // reported and an Enter for overlaps now included.
  for (VolumeHandle v : moving_) {
    if (info_[v].layer == moving) Invalidate(v);
  }
}

void TriggerWorld::InvalidateMovingIn(const CellRange& cells) {
  // A moving volume is listed where its box begins, up to its size before.
  const int x0 = std::max(0, cells.x0 - movingSpanX_), y0 = std::max(0, cells.y0 - movingSpanY_);
  for (int y = y0; y <= cells.y1; ++y) {
    for (int x = x0; x <= cells.x1; ++x) {
      const int cell = grid_.CellIndex(x, y);
      for (auto o = grid_.FirstMoving(cell); o != CellGrid::kNil; o = grid_.NextMoving(o)) Invalidate(o);
    }
  }
}

// Events from the step before are dropped here. The new ones come in order of the reporting
// handle, then of the other handle.
void TriggerWorld::Step() {
  events_.clear();
  // Moving volumes that report other moving ones look every step.
  LayerMask alwaysLook = 0;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (reportMask_[layer] & movingLayers_) alwaysLook |= LayerMask{1} << layer;
  }
  if (alwaysLook) {
    for (VolumeHandle v : moving_) {
      if ((alwaysLook & MaskOf(info_[v].layer)) && info_[v].enabled) Invalidate(v);
    }
  }
  for (std::size_t word = 0; word < dirty_.size(); ++word) {
    // The word is emptied as it is taken, and bits &= bits - 1 drops the lowest set bit. Bit 5 of
    // word 2 is handle 133.
    for (std::uint64_t bits = std::exchange(dirty_[word], 0); bits != 0; bits &= bits - 1) {
      Refresh(static_cast<VolumeHandle>(word * 64 + std::countr_zero(bits)));
    }
  }
  // Must come last: the Exit events above still read the removed volumes' user values.
  ReleaseRemoved();
}

// Limits the box to where RangeOf gives the same cells. For column 5 alone, on unit cells from
// -0.5, minX may run from 4.5 to just under 5.5 and maxX up to 5.5 itself. Edge cells get no outer
// limit, since positions beyond them are clamped to them.
void TriggerWorld::KeepCells(const CellRange& cells, Bounds& low, Bounds& high) const {
  const int columns = grid_.Shape().columns, rows = grid_.Shape().rows;
  if (cells.x0 > 0) low.minX = NextDown(grid_.ColumnStart(cells.x0));
  if (cells.x0 < columns - 1) high.minX = grid_.ColumnStart(cells.x0 + 1);
  // With a single column there is no lower limit on maxX, because LastIndex never goes below the
  // first column.
  if (cells.x1 > cells.x0) low.maxX = grid_.ColumnEnd(cells.x1);
  if (cells.x1 < columns - 1) high.maxX = NextUp(grid_.ColumnEnd(cells.x1 + 1));
  if (cells.y0 > 0) low.minY = NextDown(grid_.RowStart(cells.y0));
  if (cells.y0 < rows - 1) high.minY = grid_.RowStart(cells.y0 + 1);
  if (cells.y1 > cells.y0) low.maxY = grid_.RowEnd(cells.y1);
  if (cells.y1 < rows - 1) high.maxY = NextUp(grid_.RowEnd(cells.y1 + 1));
}

void TriggerWorld::Refresh(VolumeHandle v) {
  before_.clear();
  // This may point straight into contacts_, so the list must not be assigned until the merge below
  // is done.
  const std::span<const VolumeHandle> before = contacts_.View(v, before_);
  after_.clear();
  const Info& info = info_[v];
  if (!info.enabled) {
    regionLow_[v] = kEverywhere;
    regionHigh_[v] = kNoLimit;
  } else {
    const Bounds box = box_[v];
    const LayerMask reported = reportMask_[static_cast<int>(info.layer)];
    const bool seesMoving = (reported & movingLayers_) != 0;
    Bounds low = kEverywhere, high = kNoLimit;
    // Has to run before Narrow: it assigns the limits, while Narrow only tightens them.
    KeepCells(info.cells, low, high);
    const CellRange cells = info.cells;
    for (int y = cells.y0; y <= cells.y1; ++y) {
      for (int x = cells.x0; x <= cells.x1; ++x) {
        grid_.ForEachStatic(grid_.CellIndex(x, y), [&](const StaticEntry& e) {
          // Met once: in the first cell both cover.
          if (!(reported & e.layer) || std::max(cells.x0, e.firstX) != x || std::max(cells.y0, e.firstY) != y) return;
          // Volumes merely nearby narrow the region too, or the box could move onto one unnoticed.
          // Those in other cells can't matter while the cells stay the same.
          Narrow(box, e.box, low, high);
          if (box.Overlaps(e.box)) after_.push_back(e.volume);
        });
      }
    }
    // Other movers don't narrow the region, as they may move themselves; Step makes such a volume
    // look each time instead.
    if (seesMoving) {
      const CellRange wide = grid_.RangeOf(WidenedForMoving(box));
      for (int y = wide.y0; y <= wide.y1; ++y) {
        for (int x = wide.x0; x <= wide.x1; ++x) {
          for (auto o = grid_.FirstMoving(grid_.CellIndex(x, y)); o != CellGrid::kNil; o = grid_.NextMoving(o)) {
            if (o != v && (reported & grid_.MovingLayer(o)) && box.Overlaps(box_[o])) after_.push_back(o);
          }
        }
      }
    }
    regionLow_[v] = low;
    regionHigh_[v] = high;
    for (std::size_t i = 1; i < after_.size(); ++i) {  // a few handles: insertion sort
      const VolumeHandle h = after_[i];
      std::size_t j = i;
      for (; j > 0 && after_[j - 1] > h; --j) after_[j] = after_[j - 1];
      after_[j] = h;
    }
  }
  // Both lists are in handle order: one merge gives the changes in order.
  bool changed = false;
  std::size_t i = 0, j = 0;
  auto event = [&](TriggerEventKind kind, VolumeHandle other) {
    events_.push_back({kind, v, other, user_[v], user_[other]});
    changed = true;
  };
  // With 3 and 7 before and 3 and 9 after, 3 passes silently, 7 gives an Exit and 9 an Enter. A
  // disabled volume has nothing in after_, so all its contacts exit.
  while (i < before.size() || j < after_.size()) {
    if (j == after_.size() || (i < before.size() && before[i] < after_[j])) {
      event(TriggerEventKind::Exit, before[i++]);
    } else if (i == before.size() || after_[j] < before[i]) {
      event(TriggerEventKind::Enter, after_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  if (changed) contacts_.Assign(v, after_.data(), static_cast<std::uint32_t>(after_.size()));
}

void TriggerWorld::ReleaseRemoved() {
  for (VolumeHandle v : removed_) {
    contacts_.Clear(v);
    if (info_[v].moving) moving_.erase(std::lower_bound(moving_.begin(), moving_.end(), v));
    info_[v] = Info{};
    freeHandles_.push_back(v);
  }
  removed_.clear();
}

std::uint32_t TriggerWorld::NextStamp() const {
  // Handles start with stamp 0, so 0 is never given out: a volume not yet met would look as if it
  // had been.
  if (++stampNow_ == 0) {  // wrapped: forget every old stamp
    std::fill(stamp_.begin(), stamp_.end(), 0);
    stampNow_ = 1;
  }
  return stampNow_;
}

}  // namespace engine::physics
