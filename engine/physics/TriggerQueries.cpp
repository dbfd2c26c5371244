// Rays, box sweeps and box overlaps. A ray is a sweep of a box of no size,
// so one walk over the grid serves all of them: it goes column by column
// (or row by row, along the direction's larger part) and in each column
// visits only the rows the swept box passes through.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/TriggerWorld.h"

namespace engine::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// When a box moving along (dx, dy) has its inside overlapping `other`:
// the open interval (enter, exit) of distances. Empty when exit <= enter.
struct Span {
  float enter, exit;
};
Span SweepSpan(const Bounds& box, float dx, float dy, const Bounds& other) {
  Span s{-kInf, kInf};
  auto axis = [&s](float lo, float hi, float d, float otherLo, float otherHi) {
    if (d == 0) {
      if (!(lo < otherHi && otherLo < hi)) s = {kInf, -kInf};
      return;
    }
    float a = (otherLo - hi) / d, b = (otherHi - lo) / d;
    if (d < 0) std::swap(a, b);
    s.enter = std::max(s.enter, a);
    s.exit = std::min(s.exit, b);
  };
  axis(box.minX, box.maxX, dx, other.minX, other.maxX);
  axis(box.minY, box.maxY, dy, other.minY, other.maxY);
  return s;
}

// Where a sweep first gets inside `other` within `length`, or -1.
float HitDistance(const Bounds& box, float dx, float dy, float length, const Bounds& other) {
  const Span s = SweepSpan(box, dx, dy, other);
  const float at = std::max(s.enter, 0.0f);
  return at < s.exit && at <= length ? at : -1;
}

bool Unit(float& dx, float& dy) {
  if ((dx == 0) != (dy == 0)) {  // along an axis, as the belts' rays are
    const bool alongX = dy == 0;
    if (!std::isfinite(alongX ? dx : dy)) return false;
    (alongX ? dx : dy) = (alongX ? dx : dy) > 0 ? 1.0f : -1.0f;
    return true;
  }
  const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
  if (!(length > 0) || !std::isfinite(length)) return false;
  dx = static_cast<float>(dx / length);
  dy = static_cast<float>(dy / length);
  return true;
}

bool Nearer(const RayHit& a, const RayHit& b) {
  return a.distance < b.distance || (a.distance == b.distance && a.volume < b.volume);
}

}  // namespace

// Hits gathered by a walk: the nearest only, or all of them.
struct TriggerWorld::Collector {
  bool all = false;
  RayHit nearest;
  std::span<RayHit> hits;
  std::size_t count = 0;
  // Set for a ray that sees only volumes whose centre lies ahead of it.
  const Bounds* boxes = nullptr;
  float originX = 0, originY = 0, directionX = 0, directionY = 0;

  bool Behind(VolumeHandle volume) const {
    const Bounds& b = boxes[volume];
    const float along = ((b.minX + b.maxX) / 2 - originX) * directionX + ((b.minY + b.maxY) / 2 - originY) * directionY;
    return !(along > 0);
  }
  void Add(const RayHit& hit) {
    if (boxes != nullptr && Behind(hit.volume)) return;
    if (!all) {
      if (!nearest || Nearer(hit, nearest)) nearest = hit;
      return;
    }
    // Kept in order; past the span's end the farthest drop out.
    std::size_t at = std::min(count, hits.size());
    if (at == hits.size() && (at == 0 || !Nearer(hit, hits[at - 1]))) {
      ++count;
      return;
    }
    if (at == hits.size()) --at;
    while (at > 0 && Nearer(hit, hits[at - 1])) {
      hits[at] = hits[at - 1];
      --at;
    }
    hits[at] = hit;
    ++count;
  }
  // Nothing found from `distance` on can beat what was found.
  bool Settled(double distance) const { return !all && nearest && nearest.distance < distance; }
};

template <class Visit>
void TriggerWorld::VisitSwept(const Bounds& box, float dx, float dy, float length, Visit&& visit) const {
  // Axis 0 is the one walked along, axis 1 the one across.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const float d0 = alongX ? dx : dy, d1 = alongX ? dy : dx;
  const float lo0 = alongX ? box.minX : box.minY, hi0 = alongX ? box.maxX : box.maxY;
  const float lo1 = alongX ? box.minY : box.minX, hi1 = alongX ? box.maxY : box.maxX;
  auto index0 = [&](float v) { return alongX ? grid_.ColumnOf(v) : grid_.RowOf(v); };
  auto low0 = [&](int i) { return alongX ? grid_.ColumnLow(i) : grid_.RowLow(i); };
  auto high0 = [&](int i) { return alongX ? grid_.ColumnHigh(i) : grid_.RowHigh(i); };
  auto cell = [&](int i0, int i1) { return alongX ? grid_.CellIndex(i0, i1) : grid_.CellIndex(i1, i0); };

  const float end0 = d0 * length;
  const int first = index0(std::min(lo0, lo0 + end0));
  const int last = index0(std::max(hi0, hi0 + end0));
  const int step = d0 < 0 ? -1 : 1;
  const int from = step > 0 ? first : last, to = step > 0 ? last : first;
  for (int i = from;; i += step) {
    // The distances over which the box's extent along axis 0 meets this
    // column (closed, so a box on a boundary looks at both sides).
    double t0 = 0, t1 = length;
    if (d0 != 0) {
      double a = (low0(i) - hi0) / d0, b = (high0(i) - lo0) / d0;
      if (d0 < 0) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    if (t0 <= t1) {
      const double across0 = lo1 + d1 * (d1 < 0 ? t1 : t0);
      const double across1 = hi1 + d1 * (d1 < 0 ? t0 : t1);
      const int r0 = alongX ? grid_.RowOf(static_cast<float>(across0)) : grid_.ColumnOf(static_cast<float>(across0));
      const int r1 = alongX ? grid_.RowOf(static_cast<float>(across1)) : grid_.ColumnOf(static_cast<float>(across1));
      for (int r = r0; r <= r1; ++r) visit.Cell(cell(i, r));
    }
    if (i == to) break;
    // The next column is reached at distance `next`; stop if settled.
    if (d0 != 0) {
      const double next = step > 0 ? (low0(i + 1) - hi0) / d0 : (high0(i - 1) - lo0) / d0;
      if (visit.Settled(next)) break;
    }
  }
}

void TriggerWorld::Collect(const Bounds& box, float dx, float dy, float length, LayerMask layers, VolumeHandle ignore,
                           Collector& collector) const {
  if (!(length >= 0) || !std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) ||
      !std::isfinite(box.maxY)) {
    return;
  }
  if (!Unit(dx, dy)) {
    dx = 1;
    dy = 0;
    length = 0;
  }
  if (!std::isfinite(length)) length = std::numeric_limits<float>::max();
  if (box.minX == box.maxX && box.minY == box.maxY && (dx == 0) != (dy == 0)) {
    CollectAlongAxis(box.minX, box.minY, dx, dy, length, layers, ignore, collector);
    return;
  }
  const std::uint32_t stamp = NextStamp();
  const bool seesMoving = (layers & movingLayers_) != 0;
  struct Visitor {
    const TriggerWorld& world;
    const Bounds& box;
    float dx, dy, length;
    LayerMask layers;
    VolumeHandle ignore;
    std::uint32_t stamp;
    bool seesMoving;
    Collector& collector;
    void Cell(int cell) const {
      if (world.grid_.StaticLayers(cell) & layers) {
        world.grid_.ForEachStatic(cell, [&](const StaticEntry& e) {
          if (world.stamp_[e.volume] == stamp) return;
          world.stamp_[e.volume] = stamp;
          if (e.volume == ignore || !(layers & e.layer)) return;
          const float at = HitDistance(box, dx, dy, length, e.box);
          if (at >= 0) collector.Add({e.volume, at});
        });
      }
      if (!seesMoving) return;
      // Each moving volume is in one cell, and the walk visits each cell once.
      for (auto o = world.grid_.FirstMoving(cell); o != CellGrid::kNil; o = world.grid_.NextMoving(o)) {
        if (o == ignore || !(layers & world.grid_.MovingLayer(o))) continue;
        const float at = HitDistance(box, dx, dy, length, world.box_[o]);
        if (at >= 0) collector.Add({o, at});
      }
    }
    bool Settled(double next) const { return collector.Settled(next); }
  };
  // Walked with the box widened, so that the cells where the moving
  // volumes it may meet begin are among those visited.
  VisitSwept(seesMoving ? WidenedForMoving(box) : box, dx, dy, length,
             Visitor{*this, box, dx, dy, length, layers, ignore, stamp, seesMoving, collector});
}

// A ray along an axis, as the belts' spacing rays are: the cells it may
// meet are a strip of a row (or a column), and a short ray crosses one or
// two. Every volume is met once; the hits are the same as the walk's.
void TriggerWorld::CollectAlongAxis(float originX, float originY, float dx, float dy, float length,
                                    LayerMask layers, VolumeHandle ignore, Collector& collector) const {
  const bool alongX = dy == 0;
  const float o0 = alongX ? originX : originY, o1 = alongX ? originY : originX;
  const float d0 = alongX ? dx : dy;
  // The stretch of axis 0 the ray covers, a little wider for rounding.
  const float size0 = alongX ? movingWidth_ : movingHeight_, size1 = alongX ? movingHeight_ : movingWidth_;
  const float margin = (std::abs(o0) + std::abs(o1) + length + size0 + size1) * 1e-6f + 1e-30f;
  const float lo = (d0 > 0 ? o0 : o0 - length) - margin, hi = (d0 > 0 ? o0 + length : o0) + margin;
  auto index0 = [&](float v) { return alongX ? grid_.ColumnOf(v) : grid_.RowOf(v); };
  auto index1 = [&](float v) { return alongX ? grid_.RowOf(v) : grid_.ColumnOf(v); };
  auto cell = [&](int i0, int i1) { return alongX ? grid_.CellIndex(i0, i1) : grid_.CellIndex(i1, i0); };
  // What HitDistance works out for a point moving by +-1 along axis 0,
  // with the same roundings: (lo - o0) / -1 is o0 - lo exactly.
  auto add = [&](VolumeHandle volume, const Bounds& b) {
    const float lo1 = alongX ? b.minY : b.minX, hi1 = alongX ? b.maxY : b.maxX;
    if (!(lo1 < o1 && o1 < hi1)) return;
    const float lo0 = alongX ? b.minX : b.minY, hi0 = alongX ? b.maxX : b.maxY;
    const float enter = d0 > 0 ? lo0 - o0 : o0 - hi0, exit = d0 > 0 ? hi0 - o0 : o0 - lo0;
    const float at = std::max(enter, 0.0f);
    if (at < exit && at <= length) collector.Add({volume, at});
  };
  const int first = index0(lo), last = index0(hi), across = index1(o1);
  for (int i = first; i <= last; ++i) {
    if (!(grid_.StaticLayers(cell(i, across)) & layers)) continue;
    grid_.ForEachStatic(cell(i, across), [&](const StaticEntry& e) {
      // A static volume over many cells of the strip is met in its first.
      if (std::max(int(alongX ? e.firstX : e.firstY), first) != i) return;
      if (e.volume != ignore && (layers & e.layer)) add(e.volume, e.box);
    });
  }
  if (!(layers & movingLayers_)) return;
  const int firstMoving = index0(lo - size0 - margin);
  const int acrossLow = index1(o1 - size1 - margin);
  for (int r = acrossLow; r <= across; ++r) {
    for (int i = firstMoving; i <= last; ++i) {
      for (auto o = grid_.FirstMoving(cell(i, r)); o != CellGrid::kNil; o = grid_.NextMoving(o)) {
        if (o != ignore && (layers & grid_.MovingLayer(o))) add(o, box_[o]);
      }
    }
  }
}

void TriggerWorld::SeeOnlyAhead(const Ray& ray, Collector& collector) const {
  if (!ray.centreAhead) return;
  collector.boxes = box_.data();
  collector.originX = ray.originX;
  collector.originY = ray.originY;
  collector.directionX = ray.directionX;
  collector.directionY = ray.directionY;
}

RayHit TriggerWorld::Raycast(const Ray& ray) const {
  Collector collector;
  SeeOnlyAhead(ray, collector);
  const Bounds point{ray.originX, ray.originY, ray.originX, ray.originY};
  Collect(point, ray.directionX, ray.directionY, ray.maxDistance, ray.layers, ray.ignore, collector);
  return collector.nearest;
}

RayHit TriggerWorld::SweepBox(const BoxSweep& sweep) const {
  Collector collector;
  Collect(sweep.box, sweep.directionX, sweep.directionY, sweep.maxDistance, sweep.layers, sweep.ignore, collector);
  return collector.nearest;
}

std::size_t TriggerWorld::RaycastAll(const Ray& ray, std::span<RayHit> hits) const {
  Collector collector;
  collector.all = true;
  collector.hits = hits;
  SeeOnlyAhead(ray, collector);
  const Bounds point{ray.originX, ray.originY, ray.originX, ray.originY};
  Collect(point, ray.directionX, ray.directionY, ray.maxDistance, ray.layers, ray.ignore, collector);
  return collector.count;
}

std::size_t TriggerWorld::OverlapBox(const Bounds& box, LayerMask layers, VolumeHandle ignore,
                                     std::span<VolumeHandle> found) const {
  if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) || !std::isfinite(box.maxY)) {
    return 0;
  }
  std::size_t count = 0;
  auto keep = [&](VolumeHandle o) {
    // Kept in handle order; past the span's end the highest drop out.
    std::size_t at = std::min(count, found.size());
    ++count;
    if (at == found.size()) {
      if (at == 0 || o > found[at - 1]) return;
      --at;
    }
    while (at > 0 && o < found[at - 1]) {
      found[at] = found[at - 1];
      --at;
    }
    found[at] = o;
  };
  const CellRange cells = grid_.RangeOf(box);
  for (int y = cells.y0; y <= cells.y1; ++y) {
    for (int x = cells.x0; x <= cells.x1; ++x) {
      grid_.ForEachStatic(grid_.CellIndex(x, y), [&](const StaticEntry& e) {
        if (std::max(cells.x0, e.firstX) != x || std::max(cells.y0, e.firstY) != y) return;  // met once
        if (e.volume != ignore && (layers & e.layer) && box.Overlaps(e.box)) keep(e.volume);
      });
    }
  }
  if (!(layers & movingLayers_)) return count;
  const CellRange wide = grid_.RangeOf(WidenedForMoving(box));
  for (int y = wide.y0; y <= wide.y1; ++y) {
    for (int x = wide.x0; x <= wide.x1; ++x) {
      for (auto o = grid_.FirstMoving(grid_.CellIndex(x, y)); o != CellGrid::kNil; o = grid_.NextMoving(o)) {
        if (o != ignore && (layers & grid_.MovingLayer(o)) && box.Overlaps(box_[o])) keep(o);
      }
    }
  }
  return count;
}

}  // namespace engine::physics
