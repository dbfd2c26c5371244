#include "bench/BeltStepCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace belt_workload {

namespace {

// From `from` forwards to `to` along the loop, 0 up to kLoopLength.
// (Places lie in 0 up to kLoopLength: one wrap at most, and no sum near
// twice the loop's length that would cost the float its last digits.)
float Ahead(float from, float to) {
  const float ahead = to - from;
  return ahead < 0 ? ahead + kLoopLength : ahead;
}

// From `from` to `to` the short way round: negative when `to` lies behind.
float Along(float from, float to) {
  const float ahead = Ahead(from, to);
  return ahead > kLoopLength / 2 ? ahead - kLoopLength : ahead;
}

// "item 3 at (1.5, 0)", or "re-created item 3 at ..." with `which`.
std::string Describe(const char* which, std::size_t i, const ItemPoint& p) {
  return std::string(which) + (*which ? " " : "") + "item " + std::to_string(i) + " at (" + std::to_string(p.x) +
         ", " + std::to_string(p.y) + ")";
}

}  // namespace

bool IsCornerOfLoop(const BeltWorkload& w, int loopIndex) {
  return w.loop[loopIndex].IsCorner(w.loop[w.Previous(loopIndex)].facing);
}

BeltStepResult CheckBeltStep(const BeltWorkload& w, std::span<const ItemPoint> before,
                             std::span<const SteppedItem> after, float seconds, float tolerance) {
  BeltStepResult result;
  auto fail = [&result](std::string fault) {
    result.fault = std::move(fault);
    return result;
  };
  if (before.size() != after.size()) {
    return fail(std::to_string(before.size()) + " items before the step, " + std::to_string(after.size()) +
                " after it");
  }
  const std::size_t count = before.size();
  const float maxAdvance = w.unitsPerSecond * seconds;
  std::vector<float> was(count), now(count);
  for (std::size_t i = 0; i < count; ++i) {
    was[i] = PlaceOnLoop(w, before[i].x, before[i].y).distance;
    const LoopPlace place = PlaceOnLoop(w, after[i].at.x, after[i].at.y);
    if (place.offPath > tolerance) return fail(Describe("", i, after[i].at) + " is off the belt");
    now[i] = place.distance;
  }

  // Kept items first, so that a re-created one can only replace an item
  // that is gone.
  result.was.assign(count, kRecreated);
  result.advance.assign(count, 0);
  std::vector<char> continued(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const int from = after[i].was;
    if (from == kRecreated) continue;
    if (from < 0 || static_cast<std::size_t>(from) >= count || continued[from]) {
      return fail(Describe("", i, after[i].at) + " claims to be item " + std::to_string(from) + " of before");
    }
    continued[from] = 1;
    const float advance = Along(was[from], now[i]);
    if (advance < -tolerance || advance > maxAdvance + tolerance) {
      return fail(Describe("", i, after[i].at) + " moved " + std::to_string(advance) + " along the belt in one step");
    }
    result.was[i] = from;
    result.advance[i] = advance;
  }
  std::vector<std::size_t> gone;
  for (std::size_t b = 0; b < count; ++b) {
    if (!continued[b]) gone.push_back(b);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (after[i].was != kRecreated) continue;
    const int corner = static_cast<int>(std::lround(now[i])) % kTiles;
    if (!IsCornerOfLoop(w, corner) || std::fabs(Along(static_cast<float>(corner), now[i])) > tolerance) {
      return fail(Describe("re-created", i, after[i].at) + " is not on a corner's centre point");
    }
    // The item it replaces waited on the corner's tile, before its centre.
    int replaced = -1;
    for (std::size_t b : gone) {
      const float toCentre = Along(was[b], static_cast<float>(corner));
      if (!continued[b] && toCentre > 0 && toCentre <= w.tileSize / 2 + tolerance) {
        replaced = static_cast<int>(b);
        break;
      }
    }
    if (replaced < 0) {
      return fail(Describe("re-created", i, after[i].at) + " replaces no item that waited at that corner");
    }
    continued[replaced] = 1;
    result.was[i] = replaced;
    result.advance[i] = Along(was[replaced], now[i]);
  }

  // Neighbours along the belt keep the spacing.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&now](std::size_t a, std::size_t b) { return now[a] < now[b]; });
  for (std::size_t k = 0; k < count && count > 1; ++k) {
    const std::size_t i = order[k], next = order[(k + 1) % count];
    const float gap = Ahead(now[i], now[next]);
    if (gap < w.spacing - tolerance) {
      return fail(Describe("", i, after[i].at) + " is " + std::to_string(gap) + " behind " +
                  Describe("", next, after[next].at));
    }
  }
  // Taken in their order along the belt before the step, the items'
  // places after it rise all the way round but once (where the loop
  // starts again) exactly when none passed another.
  std::vector<std::size_t> afterOfWas(count);
  for (std::size_t i = 0; i < count; ++i) afterOfWas[result.was[i]] = i;
  std::sort(order.begin(), order.end(), [&was](std::size_t a, std::size_t b) { return was[a] < was[b]; });
  int descents = 0;
  for (std::size_t k = 0; k < count && count > 1; ++k) {
    const std::size_t i = afterOfWas[order[k]], next = afterOfWas[order[(k + 1) % count]];
    if (now[next] < now[i] && ++descents > 1) {
      return fail("items passed one another: " + Describe("", next, after[next].at) + " is behind " +
                  Describe("", i, after[i].at) + ", which was behind it");
    }
  }
  return result;
}

}  // namespace belt_workload
