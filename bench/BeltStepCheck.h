#pragma once
#include <span>
#include <string>
#include <vector>

#include "bench/BeltWorkload.h"

// The motion check for belts that hand an item round a corner by making a
// new one: the item turning in stops at the corner's centre and a new item
// starts on the centre point heading the corner's way. Items there do not
// keep who they are, so the check is told, for each item after a step,
// which item before the step it is (or that it was re-created at a corner).
// Plain data, like the workload.
namespace belt_workload {

inline constexpr int kRecreated = -1;

struct SteppedItem {
  ItemPoint at;
  int was = kRecreated;  // its index in the list before the step, or kRecreated
};

struct BeltStepResult {
  std::string fault;  // empty when the step followed the belt's rules
  // By index after the step: the item before the step it continues (a
  // re-created item continues the one it replaced), and how far along the
  // belt it moved from there.
  std::vector<int> was;
  std::vector<float> advance;
};

// Whether one step of `seconds` took the items from `before` to `after`
// the way the belts move them: none lost or made; each one still on the
// belt's path; a kept item moved forwards no further than its belt
// carries it in the step (or stood still, held up); a re-created item
// stands on a corner's centre point and replaces an item that was waiting
// at that centre, one a corner; none passed another; and every two
// neighbours at least `spacing - tolerance` apart along the belt.
BeltStepResult CheckBeltStep(const BeltWorkload& workload, std::span<const ItemPoint> before,
                             std::span<const SteppedItem> after, float seconds, float tolerance = 1e-3f);

// Whether the loop's tile at `loopIndex` turns the belt.
bool IsCornerOfLoop(const BeltWorkload& workload, int loopIndex);

}  // namespace belt_workload
