// Steady play allocates nothing in the trigger world: a full factory's
// belt loop with 12,288 items stepped while items are switched off and
// on, removed and added again, and rays, sweeps and box queries asked.
// The counting operator new belongs to this file alone in the program.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <array>

#include "engine/physics/TriggerWorld.h"
#include "support/TriggerBeltLoop.h"

namespace engine::physics {
namespace {

TEST(TriggerWorldAllocation, SteadyStepsAndQueriesAllocateNothing) {
  testing_support::TriggerBeltLoop belt(12288, 0.112);
  std::size_t events = 0;
  std::array<RayHit, 16> hits;
  std::array<VolumeHandle, 16> found;
  auto play = [&](int steps) {
    for (int step = 0; step < steps; ++step) {
      belt.MoveItems();
      // Items handed back to the pool and out again, one removed and
      // added again (its handle comes back after the step).
      const VolumeHandle off = belt.items[(step * 97) % belt.items.size()];
      belt.world.SetEnabled(off, false);
      belt.world.SetEnabled(belt.items[(step * 97 + 5000) % belt.items.size()], true);
      for (int q = 0; q < 64; ++q) {
        const VolumeHandle item = belt.items[(step * 64 + q) % belt.items.size()];
        const Bounds box = belt.world.GetBounds(item);
        const float x = (box.minX + box.maxX) / 2, y = (box.minY + box.maxY) / 2;
        belt.world.Raycast({x, y, 1, 0, 0.3f, MaskOf(Layer::Item), item});
        belt.world.RaycastAll({x, y, 0, 1, 5, kAllLayers, item}, hits);
        belt.world.SweepBox({box, 0, -1, 2, MaskOf(Layer::Item), item});
        belt.world.OverlapBox(Bounds::Around(x, y, 0.3f, 0.3f), kAllLayers, item, found);
      }
      belt.world.Step();
      events += belt.world.Events().size();
      belt.world.SetEnabled(off, true);
    }
  };
  play(20);  // the first laps settle the pools
  events = 0;
  testing_support::allocationsCounted = 0;
  testing_support::countingAllocations = true;
  play(200);
  const VolumeHandle removed = belt.items.back();
  belt.world.Remove(removed);
  belt.world.Step();
  belt.items.back() = belt.world.AddMoving(Layer::Item, Bounds::Around(0, 0, 0.3f, 0.3f));
  play(20);
  testing_support::countingAllocations = false;
  EXPECT_EQ(testing_support::allocationsCounted, 0);
  EXPECT_EQ(belt.items.back(), removed) << "the handle comes back";
  EXPECT_GT(events, 200u * 1000u) << "the items really did cross tiles";
}

}  // namespace
}  // namespace engine::physics
