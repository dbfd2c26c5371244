/*
 * Drives a clock by hand with chosen frame lengths and checks which callbacks run, how often and
 * in what order; nothing runs until Advance is called. Two random generators with one seed are
 * compared draw by draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Random.h"

namespace engine {
namespace {

TEST(Clock, FixedStepsCatchUpFromTheAccumulator) {
  Clock clock;
  int steps = 0;
  clock.OnFixedStep([&](float step) {
    EXPECT_FLOAT_EQ(step, 0.02f);
    ++steps;
  });
  // The 0.05 frame runs two steps and keeps 0.01, so the 0.5 frame has 0.51 to spend: 25 steps, 3
  // + 25 = 28. Zero and negative frames add nothing.
  const struct {
    float dt;
    int totalSteps;
  } frames[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 3}, {0, 3}, {-1, 3}, {0.5f, 28}};
  for (auto f : frames) {
    clock.Advance(f.dt);
    EXPECT_EQ(steps, f.totalSteps) << "after a frame of " << f.dt;
  }
}

TEST(Clock, WaitsRunInGameTimeInDueOrder) {
  Clock clock;
  std::string order;
  clock.After(1.0, [&] { order += "b"; });
  clock.After(0.5, [&] { order += "a"; });
  auto cancelled = clock.After(0.7, [&] { order += "x"; });
  clock.After(1.0, [&] { order += "c"; });  // same moment: made later, runs later
  clock.Cancel(cancelled);
  clock.Advance(0.4f);
  EXPECT_EQ(order, "");
  clock.Advance(0.7f);
  EXPECT_EQ(order, "abc");
  EXPECT_FALSE(clock.IsPending(cancelled));
}

TEST(Clock, ARepeatingWaitRunsOncePerDueFrame) {
  // "wait one second, then ..." loops re-arm themselves from the callback.
  Clock clock;
  int ticks = 0;
  std::function<void()> loop = [&] {
    ++ticks;
    // A wait of zero made inside a callback must fall to the next Advance, or this loop would
    // never return.
    clock.After(0, loop);
  };
  clock.After(0, loop);
  for (int i = 0; i < 5; ++i) clock.Advance(0.1f);
  EXPECT_EQ(ticks, 5);
}

TEST(Clock, FrameCallbacksMayCancelThemselves) {
  Clock clock;
  int calls = 0;
  Clock::Handle handle = 0;
  handle = clock.OnFrame([&](float) {
    ++calls;
    clock.Cancel(handle);
  });
  clock.Advance(0.1f);
  clock.Advance(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST(Random, RangeIsHalfOpenAndSeedable) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    EXPECT_EQ(v, b.Range(3, 6));
  }
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
}

}  // namespace
}  // namespace engine
