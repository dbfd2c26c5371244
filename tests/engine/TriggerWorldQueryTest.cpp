#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/TriggerWorld.h"

namespace engine::physics {
namespace {

// The factory's 64 x 64 tiles and items of 0.25 across in row 0 at
// x = 2, 3 and 5, one at (5, 5), and in row 10 one at x = 60 and one past
// the grid's edge at x = 100.
struct TriggerWorldQuery : ::testing::Test {
  TriggerWorld world;
  std::vector<VolumeHandle> tiles;
  VolumeHandle at2, at3, at5, diagonal, far, outside;
  TriggerWorldQuery() {
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) tiles.push_back(world.AddStatic(Layer::Tile, Bounds::Around(x, y, 1, 1)));
    }
    auto item = [&](float x, float y) { return world.AddMoving(Layer::Item, Bounds::Around(x, y, 0.25f, 0.25f)); };
    at2 = item(2, 0);
    at3 = item(3, 0);
    at5 = item(5, 0);
    diagonal = item(5, 5);
    far = item(60, 10);
    outside = item(100, 10);
    world.Step();
  }
  VolumeHandle Tile(int x, int y) const { return tiles[y * 64 + x]; }
  // `expected` names the volume that should be hit, or is null for none.
  void ExpectHit(const RayHit& hit, VolumeHandle TriggerWorldQuery::*expected, float distance, const char* what) {
    if (!expected) {
      EXPECT_FALSE(hit) << what << ": hit " << hit.volume;
      return;
    }
    EXPECT_EQ(hit.volume, this->*expected) << what;
    EXPECT_NEAR(hit.distance, distance, 1e-4) << what;
  }
};

TEST_F(TriggerWorldQuery, RayFindsTheNearestVolumeItMayLookAt) {
  const auto items = MaskOf(Layer::Item);
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    Ray ray;
    VolumeHandle TriggerWorldQuery::*expected;  // null: no hit
    float distance;
  } cases[] = {
      {"nearest item ahead", {0, 0, 1, 0, 10, items}, &TriggerWorldQuery::at2, 1.875f},
      {"the ignored item is looked through", {0, 0, 1, 0, 10, items, at2}, &TriggerWorldQuery::at3, 2.875f},
      {"backwards", {4, 0, -1, 0, 10, items}, &TriggerWorldQuery::at3, 0.875f},
      {"direction of any length", {4, 0, -8, 0, 10, items}, &TriggerWorldQuery::at3, 0.875f},
      {"too short to reach it", {0, 0, 1, 0, 1.5f, items}, nullptr, 0},
      {"just reaching its edge", {0, 0, 1, 0, 1.875f, items}, &TriggerWorldQuery::at2, 1.875f},
      {"starting inside it", {2, 0, 1, 0, 10, items}, &TriggerWorldQuery::at2, 0},
      {"along its lower edge", {0, -0.125f, 1, 0, 10, items}, nullptr, 0},
      {"diagonal", {0, 0, 1, 1, 10, items}, &TriggerWorldQuery::diagonal, 4.875f * std::sqrt(2.0f)},
      {"across the whole grid", {-3, 10, 1, 0, 100, items}, &TriggerWorldQuery::far, 62.875f},
      {"from outside the grid", {-20, 10, 1, 0, inf, items}, &TriggerWorldQuery::far, 79.875f},
      {"down from above the grid", {60, 200, 0, -1, inf, items}, &TriggerWorldQuery::far, 189.875f},
      {"tiles are not items", {0.25f, 0.25f, 0, 1, 0.5f, items}, nullptr, 0},
      {"no direction is no ray", {2, 0, 0, 0, 10, items}, &TriggerWorldQuery::at2, 0},
      {"a NaN origin hits nothing", {std::nanf(""), 0, 1, 0, 10, items}, nullptr, 0},
  };
  for (const auto& c : cases) ExpectHit(world.Raycast(c.ray), c.expected, c.distance, c.what);
}

TEST_F(TriggerWorldQuery, RayLooksPastTheIgnoredVolumeAndOtherLayers) {
  Ray ray{0, 0, 1, 0, 200, MaskOf(Layer::Item), at2};
  EXPECT_EQ(world.Raycast(ray).volume, at3);
  ray = {-3, 10, 1, 0, 200, MaskOf(Layer::Item), far};
  const RayHit beyond = world.Raycast(ray);
  EXPECT_EQ(beyond.volume, outside);
  EXPECT_NEAR(beyond.distance, 102.875f, 1e-3);
  ray = {0.25f, 0, 1, 0, 10, MaskOf(Layer::Tile)};
  EXPECT_EQ(world.Raycast(ray).volume, Tile(0, 0));
  ray.ignore = Tile(0, 0);
  const RayHit next = world.Raycast(ray);
  EXPECT_EQ(next.volume, Tile(1, 0));
  EXPECT_FLOAT_EQ(next.distance, 0.25f);
  world.SetEnabled(at2, false);
  ray = {0, 0, 1, 0, 10, MaskOf(Layer::Item)};
  EXPECT_EQ(world.Raycast(ray).volume, at3) << "a volume switched off is not seen";
}

TEST_F(TriggerWorldQuery, ARayForWhatLiesAheadSkipsVolumesWhoseCentreIsBehindItsOrigin) {
  // From inside the item at x = 2, just past its centre: heading right the
  // next item is the first ahead; heading left nothing lies ahead but that
  // item's own centre, just behind.
  Ray ray{2.05f, 0, 1, 0, 3, MaskOf(Layer::Item)};
  EXPECT_EQ(world.Raycast(ray).volume, at2) << "without the rule the volume it starts in";
  ray.centreAhead = true;
  ExpectHit(world.Raycast(ray), &TriggerWorldQuery::at3, 0.825f, "right");
  std::array<RayHit, 4> hits;
  EXPECT_EQ(world.RaycastAll(ray, hits), 2u);
  EXPECT_EQ(hits[0].volume, at3);
  EXPECT_EQ(hits[1].volume, at5);
  ray = {2.05f, 0, -1, 0, 3, MaskOf(Layer::Item), kNoVolume, true};
  EXPECT_EQ(world.Raycast(ray).volume, at2) << "its centre lies ahead, heading left";
  ray = {1.95f, 0, -1, 0, 3, MaskOf(Layer::Item), kNoVolume, true};
  ExpectHit(world.Raycast(ray), nullptr, 0, "left, from just left of its centre");
}

TEST_F(TriggerWorldQuery, RaycastAllListsEveryHitNearestFirst) {
  std::array<RayHit, 8> hits;
  const Ray ray{0, 0, 1, 0, 6, MaskOf(Layer::Item)};
  ASSERT_EQ(world.RaycastAll(ray, hits), 3u);
  EXPECT_EQ(hits[0].volume, at2);
  EXPECT_EQ(hits[1].volume, at3);
  EXPECT_EQ(hits[2].volume, at5);
  // A short span keeps the nearest; the count says how many there were.
  std::array<RayHit, 2> two;
  EXPECT_EQ(world.RaycastAll(ray, two), 3u);
  EXPECT_EQ(two[0].volume, at2);
  EXPECT_EQ(two[1].volume, at3);
  // Tiles and items together: the tile the ray starts in comes first.
  EXPECT_EQ(world.RaycastAll({0, 0, 1, 0, 2.5f, kAllLayers}, hits), 5u);
  EXPECT_EQ(hits[0].volume, Tile(0, 0));
  EXPECT_EQ(hits[3].volume, at2);
}

TEST_F(TriggerWorldQuery, BoxSweepFindsWhereTheBoxFirstMeetsAVolume) {
  const auto items = MaskOf(Layer::Item);
  const Bounds box = Bounds::Around(0, 0, 0.25f, 0.25f);
  const struct {
    const char* what;
    BoxSweep sweep;
    VolumeHandle TriggerWorldQuery::*expected;
    float distance;
  } cases[] = {
      {"right into the item at 2", {box, 1, 0, 10, items}, &TriggerWorldQuery::at2, 1.75f},
      {"stopping short", {box, 1, 0, 1.7f, items}, nullptr, 0},
      {"already overlapping", {Bounds::Around(2.2f, 0, 0.25f, 0.25f), 1, 0, 1, items}, &TriggerWorldQuery::at2, 0},
      {"passing beside it, edges touching", {Bounds::Around(0, 0.25f, 0.25f, 0.25f), 1, 0, 10, items}, nullptr, 0},
      {"a wide box catches it from the side", {Bounds::Around(0, 0.25f, 0.5f, 0.5f), 1, 0, 10, items}, &TriggerWorldQuery::at2, 1.625f},
      {"up the column at 5", {Bounds::Around(5, 0.5f, 0.25f, 0.25f), 0, 1, 10, items}, &TriggerWorldQuery::diagonal, 4.25f},
      {"ignoring what it starts in", {Bounds::Around(2, 0, 0.25f, 0.25f), 1, 0, 10, items, at2}, &TriggerWorldQuery::at3, 0.75f},
      // The free test of an exit point: a flat box 0.3 wide moved 0.3 up
      // over the square around the point.
      {"flat box over an exit point", {{1.85f, -0.15f, 2.15f, -0.15f}, 0, 1, 0.3f, items}, &TriggerWorldQuery::at2, 0.025f},
      {"flat box over an empty point", {{3.35f, -0.15f, 3.65f, -0.15f}, 0, 1, 0.3f, items}, nullptr, 0},
  };
  for (const auto& c : cases) ExpectHit(world.SweepBox(c.sweep), c.expected, c.distance, c.what);
}

TEST_F(TriggerWorldQuery, OverlapBoxListsByHandle) {
  std::array<VolumeHandle, 8> found;
  ASSERT_EQ(world.OverlapBox(Bounds::Around(2, 0, 0.3f, 0.3f), kAllLayers, kNoVolume, found), 2u);
  EXPECT_EQ(found[0], Tile(2, 0));
  EXPECT_EQ(found[1], at2);
  EXPECT_EQ(world.OverlapBox(Bounds::Around(2, 0, 0.3f, 0.3f), MaskOf(Layer::Item), at2, found), 0u);
  // Four tiles meet at (2.5, 2.5); a short span keeps the lowest handles.
  std::array<VolumeHandle, 2> two;
  EXPECT_EQ(world.OverlapBox(Bounds::Around(2.5f, 2.5f, 0.5f, 0.5f), kAllLayers, kNoVolume, two), 4u);
  EXPECT_EQ(two[0], Tile(2, 2));
  EXPECT_EQ(two[1], Tile(3, 2));
}

// Random rays and box sweeps through random boxes, against a plain loop
// over every box (a sweep there is a ray from the box's centre against
// boxes grown by its half size): the walk over the cells must never miss
// one.
TEST(TriggerWorldQueryModel, RaysAndSweepsAgreeWithALoopOverEveryBox) {
  TriggerWorld world(GridShape::ForFactory(16, 16, 2));
  Random random(11);
  auto coordinate = [&](int lo, int hi) { return static_cast<float>(random.Range(lo * 64, hi * 64)) / 64; };
  std::vector<Bounds> boxes;
  for (int i = 0; i < 300; ++i) {
    const float x = coordinate(-6, 22), y = coordinate(-6, 22);
    const Bounds b{x, y, x + 0.05f + coordinate(0, 2), y + 0.05f + coordinate(0, 2)};
    boxes.push_back(b);
    ASSERT_EQ(world.AddMoving(Layer::Item, b), static_cast<VolumeHandle>(i));
  }
  // Where the ray first gets inside the box, by the slab method in doubles.
  auto firstInside = [](double ox, double oy, double dx, double dy, const Bounds& b) {
    double enter = 0, exit = std::numeric_limits<double>::infinity();
    const double o[2] = {ox, oy}, d[2] = {dx, dy}, lo[2] = {b.minX, b.minY}, hi[2] = {b.maxX, b.maxY};
    for (int a = 0; a < 2; ++a) {
      if (d[a] == 0) {
        if (!(lo[a] < o[a] && o[a] < hi[a])) return -1.0;
        continue;
      }
      double t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      exit = std::min(exit, t1);
    }
    return enter < exit ? enter : -1.0;
  };
  for (int i = 0; i < 2000; ++i) {
    const float ox = coordinate(-10, 26), oy = coordinate(-10, 26);
    const double angle = random.Range(0, 3600) * std::numbers::pi / 1800;
    const float dx = static_cast<float>(std::cos(angle)), dy = static_cast<float>(std::sin(angle));
    const float length = coordinate(0, 40);
    const float halfX = i % 2 ? 0 : coordinate(0, 1), halfY = i % 2 ? 0 : coordinate(0, 1);
    double best = std::numeric_limits<double>::infinity();
    for (const Bounds& b : boxes) {
      const Bounds grown{b.minX - halfX, b.minY - halfY, b.maxX + halfX, b.maxY + halfY};
      const double t = firstInside(ox, oy, dx, dy, grown);
      if (t >= 0 && t <= length) best = std::min(best, t);
    }
    const Bounds box{ox - halfX, oy - halfY, ox + halfX, oy + halfY};
    const RayHit hit = i % 2 ? world.Raycast({ox, oy, dx, dy, length, kAllLayers})
                             : world.SweepBox({box, dx, dy, length, kAllLayers});
    const char* what = i % 2 ? "ray " : "sweep ";
    if (std::isinf(best)) {
      EXPECT_FALSE(hit) << what << i;
    } else {
      ASSERT_TRUE(hit) << what << i << " should hit at " << best;
      EXPECT_NEAR(hit.distance, best, 1e-3) << what << i;
    }
  }
}

}  // namespace
}  // namespace engine::physics
