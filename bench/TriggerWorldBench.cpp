// The trigger physics under the animated belts' load: one closed belt
// through all 4,096 tiles of a full factory (a tile volume and a centre
// volume on each), N items spread along it moving at the fastest belt's
// speed, 0.112 tiles a step. Each iteration is one physics step: every
// item moved in the world, then Step() with its enter and exit events.
#include <benchmark/benchmark.h>

#include "tests/support/TriggerBeltLoop.h"

namespace {

using engine::physics::Layer;
using engine::physics::MaskOf;
using testing_support::TriggerBeltLoop;

void Report(benchmark::State& state, std::size_t events) {
  const auto items = static_cast<double>(state.range(0));
  // Seconds per item and step, shown as ns with the SI prefix.
  state.counters["per_item"] =
      benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["events_per_step"] =
      static_cast<double>(events) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

// The bare walk of the items along the loop, with no world: what any
// belt step pays before physics.
void BM_BeltWalkOnly(benchmark::State& state) {
  TriggerBeltLoop belt(static_cast<int>(state.range(0)), 0.112);
  for (auto _ : state) {
    for (std::size_t i = 0; i < belt.items.size(); ++i) {
      double& s = belt.along[i];
      s += belt.stepLength;
      if (s >= 4096) s -= 4096;
      benchmark::DoNotOptimize(belt.PointAt(s));
    }
  }
  Report(state, 0);
}

void BM_TriggerStep(benchmark::State& state) {
  TriggerBeltLoop belt(static_cast<int>(state.range(0)), 0.112);
  std::size_t events = 0;
  for (auto _ : state) {
    belt.MoveItems();
    belt.world.Step();
    events += belt.world.Events().size();
  }
  Report(state, events);
}

// The same with each item's spacing ray: from its centre along its
// heading, 0.15 past its next position, looking for other items.
void BM_TriggerStepWithSpacingRays(benchmark::State& state) {
  TriggerBeltLoop belt(static_cast<int>(state.range(0)), 0.112);
  std::size_t events = 0, hits = 0;
  for (auto _ : state) {
    belt.MoveItems();
    for (std::size_t i = 0; i < belt.items.size(); ++i) {
      const auto [x, y] = belt.PointAt(belt.along[i]);
      const auto [ax, ay] = belt.PointAt(belt.along[i] + 0.01 < 4096 ? belt.along[i] + 0.01 : 0);
      const float dx = ax - x, dy = ay - y;
      hits += static_cast<bool>(
          belt.world.Raycast({x, y, dx, dy, static_cast<float>(belt.stepLength) + 0.15f, MaskOf(Layer::Item), belt.items[i]}));
    }
    belt.world.Step();
    events += belt.world.Events().size();
  }
  Report(state, events);
  state.counters["ray_hits_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_BeltWalkOnly)->Arg(1000)->Arg(4000)->Arg(12288)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(4000)->Arg(12288)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepWithSpacingRays)->Arg(1000)->Arg(4000)->Arg(12288)->Unit(benchmark::kMicrosecond);

}  // namespace
