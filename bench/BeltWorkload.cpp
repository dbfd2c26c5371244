/*
 * Lays out one closed belt loop over the grid, converts between distance along it and world
 * position in both directions, and uses that to judge whether items moved as belts should.
 * MakeBeltWorkload must fill the loop before placing items, because ItemAtDistance reads facings
 * from it. PlaceOnLoop goes the other way and also needs loopIndexAt. CheckBeltMotion reduces both
 * sets of points to distances, so advance, spacing and order become arithmetic modulo the loop
 * length.
 */
#include "bench/BeltWorkload.h"

#include <cmath>
#include <stdexcept>

namespace belt_workload {

namespace {

struct Step {
  int dx, dy;
};
// Indexed by facing: FacingTowards returns the index itself, so reordering the entries would
// change the meaning of every stored facing and heading.
constexpr Step kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

int FacingTowards(int dx, int dy) {
  for (int facing = 0; facing < 4; ++facing) {
    if (kSteps[facing].dx == dx && kSteps[facing].dy == dy) return facing;
  }
  throw std::logic_error("belt loop: tiles in a row are not neighbours");
}

std::vector<BeltTile> SerpentineLoop() {
  std::vector<BeltTile> loop;
  loop.reserve(kTiles);
  for (int x = 0; x < kSide; ++x) loop.push_back({x, 0});
  for (int y = 1; y < kSide; ++y) {
    for (int i = 1; i < kSide; ++i) loop.push_back({y % 2 == 1 ? kSide - i : i, y});
  }
  // The return column joins up only because kSide is even: the last row, 63, is odd, so it runs
  // leftwards and ends at (1, 63), beside (0, 63).
  for (int y = kSide - 1; y >= 1; --y) loop.push_back({0, y});
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const BeltTile& next = loop[(i + 1) % loop.size()];
    loop[i].facing = FacingTowards(next.x - loop[i].x, next.y - loop[i].y);
  }
  return loop;
}

}  // namespace

// Until it passes its tile's centre an item heads the way it came in.
BeltItem ItemAtDistance(const BeltWorkload& w, float distance) {
  distance = std::fmod(distance, kLoopLength);
  if (distance < 0) distance += kLoopLength;
  const int nearest = static_cast<int>(std::floor(distance + 0.5f));
  // Past 4095.5 the nearest centre is number 4096, which is loop[0] again. Distance 4095.75 gives
  // index 0 and offset -0.25, so the offset has to come from the unwrapped number.
  const int index = nearest % kTiles;
  const float offset = distance - static_cast<float>(nearest);  // -0.5 .. 0.5 from its centre
  const BeltTile& tile = w.loop[index];
  BeltItem item;
  item.heading = offset < 0 ? w.loop[w.Previous(index)].facing : tile.facing;
  item.x = static_cast<float>(tile.x) + static_cast<float>(kSteps[item.heading].dx) * offset;
  item.y = static_cast<float>(tile.y) + static_cast<float>(kSteps[item.heading].dy) * offset;
  // With the default sizes the front edge crosses at offset 0.35: an item at 10.4 is registered on
  // tile 11 with its centre ahead, one at 10.2 on tile 10 with its centre passed.
  const bool frontInNextTile = offset + w.itemSize / 2 >= w.tileSize / 2;
  item.tile = frontInNextTile ? w.Next(index) : index;
  item.centreAhead = frontInNextTile || offset < 0;
  return item;
}

float UnitsPerSecond(float speedValue) { return speedValue / 3 * (1 + 0.003125f * speedValue); }

BeltWorkload MakeBeltWorkload(int itemCount, float speedValue) {
  BeltWorkload w;
  w.speedValue = speedValue;
  w.unitsPerSecond = UnitsPerSecond(speedValue);
  // At the default spacing of 0.3, 13653 items fit and 13654 do not. Negative counts must stop
  // here, before the cast to size_t below.
  if (itemCount < 0 || static_cast<float>(itemCount) * w.spacing > kLoopLength) {
    throw std::invalid_argument("belt loop: " + std::to_string(itemCount) + " items do not fit");
  }
  w.loop = SerpentineLoop();
  w.loopIndexAt.assign(kTiles, -1);
  for (int i = 0; i < kTiles; ++i) w.loopIndexAt[w.loop[i].y * kSide + w.loop[i].x] = i;
  // A quarter of a gap in from the start, so that at the usual counts no
  // item stands exactly on a centre point or a tile edge.
  const double gap = itemCount > 0 ? static_cast<double>(kLoopLength) / itemCount : 0;
  w.items.reserve(static_cast<std::size_t>(itemCount));
  for (int i = 0; i < itemCount; ++i) w.items.push_back(ItemAtDistance(w, static_cast<float>((i + 0.25) * gap)));
  return w;
}

LoopPlace PlaceOnLoop(const BeltWorkload& w, float x, float y) {
  const int tx = static_cast<int>(std::lround(x)), ty = static_cast<int>(std::lround(y));
  if (tx < 0 || ty < 0 || tx >= kSide || ty >= kSide) return {0, kLoopLength};
  const int index = w.loopIndexAt[ty * kSide + tx];
  const float vx = x - static_cast<float>(tx), vy = y - static_cast<float>(ty);
  // The path through a tile is two half-segments: in along the previous
  // tile's facing up to the centre, and out along this tile's facing.
  // The point belongs to whichever it lies nearer.
  const Step out = kSteps[w.loop[index].facing];
  const Step in = kSteps[w.loop[w.Previous(index)].facing];
  const float alongOut = vx * out.dx + vy * out.dy, acrossOut = std::fabs(vx * out.dy - vy * out.dx);
  const float alongIn = vx * in.dx + vy * in.dy, acrossIn = std::fabs(vx * in.dy - vy * in.dx);
  // Being on the wrong side of the centre counts as extra distance off that half. At corner (63,
  // 0), entered rightwards and left upwards, the point (63, 0.2) is 0 off the way out and 0.2 off
  // the way in, so its distance is 63.2.
  const float offOut = acrossOut + std::fmax(0.0f, -alongOut);
  const float offIn = acrossIn + std::fmax(0.0f, alongIn);
  const bool onOut = offOut < offIn;
  float distance = static_cast<float>(index) + (onOut ? alongOut : alongIn);
  // Only the entry half of loop[0] gets here: -0.25 becomes 4095.75.
  if (distance < 0) distance += kLoopLength;
  return {distance, onOut ? offOut : offIn};
}

std::string CheckBeltMotion(const BeltWorkload& w, std::span<const ItemPoint> before,
                            std::span<const ItemPoint> after, float maxAdvance, float tolerance) {
  const std::size_t count = w.items.size();
  if (before.size() != count || after.size() != count) return "item counts differ from the workload";
  auto describe = [](std::size_t i, const ItemPoint& p) {
    return "item " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  };
  // Crossing the loop's start counts as forwards: 4095.9 to 0.1 is 0.2. A small step back comes
  // out near 4096 and so fails the maxAdvance test.
  auto ahead = [](float from, float to) { return std::fmod(to - from + kLoopLength, kLoopLength); };
  std::vector<float> distance(count);
  for (std::size_t i = 0; i < count; ++i) {
    const LoopPlace was = PlaceOnLoop(w, before[i].x, before[i].y);
    const LoopPlace now = PlaceOnLoop(w, after[i].x, after[i].y);
    if (now.offPath > tolerance) return describe(i, after[i]) + " is off the belt";
    const float advance = ahead(was.distance, now.distance);
    if (advance <= 0 || advance > maxAdvance + tolerance) {
      return describe(i, after[i]) + " moved " + std::to_string(advance) + " along the belt";
    }
    distance[i] = now.distance;
  }
  // Gaps between neighbours in belt order add up to one loop exactly when
  // no item has passed another.
  double gaps = 0;
  for (std::size_t i = 0; i < count && count > 1; ++i) {
    const std::size_t next = (i + 1) % count;
    const float gap = ahead(distance[i], distance[next]);
    if (gap < w.spacing - tolerance) {
      return describe(i, after[i]) + " is " + std::to_string(gap) + " behind the next item";
    }
    gaps += gap;
  }
  // An item that has passed its neighbour by 0.5 shows a gap of 4095.5, which the spacing test
  // accepts, but the sum then reaches two loops. The margin of 1 only absorbs rounding.
  if (count > 1 && std::fabs(gaps - kLoopLength) > 1.0) return "items passed one another";
  return {};
}

}  // namespace belt_workload
