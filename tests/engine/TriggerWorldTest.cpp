#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/TriggerWorld.h"

namespace engine::physics {
namespace {

// Events written out by the user values given to the volumes, so that a
// failure reads as "enter item>tile1" rather than as handle numbers.
std::string Written(const TriggerWorld& world) {
  std::ostringstream out;
  for (const TriggerEvent& e : world.Events()) {
    if (out.tellp() > 0) out << ' ';
    out << (e.kind == TriggerEventKind::Enter ? "enter " : "exit ") << e.volumeUser << '>' << e.otherUser;
  }
  return out.str();
}

// A row of tiles (users 10, 11, 12, ...) with a centre volume of 0.25
// across in each (users 20, 21, ...), and items of 0.25 across (users 1, 2,
// ...). Sizes are binary fractions so that edges land exactly on tile
// boundaries.
constexpr float kItem = 0.25f;
struct TriggerWorldRow : ::testing::Test {
  TriggerWorld world;
  std::vector<VolumeHandle> tiles, centers;
  TriggerWorldRow() {
    for (int x = 0; x < 4; ++x) {
      tiles.push_back(world.AddStatic(Layer::Tile, Bounds::Around(float(x), 0, 1, 1), 10 + x));
      centers.push_back(world.AddStatic(Layer::Center, Bounds::Around(float(x), 0, 0.25f, 0.25f), 20 + x));
    }
  }
  VolumeHandle Item(float x, std::uint64_t user = 1, bool enabled = true) {
    return world.AddMoving(Layer::Item, Bounds::Around(x, 0, kItem, kItem), user, enabled);
  }
  std::string StepAndWrite() {
    world.Step();
    return Written(world);
  }
};

TEST_F(TriggerWorldRow, CrossingEdgesGivesEnterAndExit) {
  const struct {
    const char* what;
    float from, to;
    const char* events;
  } cases[] = {
      {"moving inside the tile", 0.25f, 0.3125f, ""},
      {"front edge exactly on the boundary", 0.25f, 0.375f, ""},
      {"front edge over the boundary", 0.25f, 0.4375f, "enter 1>11"},
      {"back edge exactly on the boundary", 0.4375f, 0.625f, "exit 1>10"},
      {"back edge just short of the boundary", 0.4375f, 0.62f, ""},
      {"into the centre", 0.25f, 0.125f, "enter 1>20"},
      {"out of the centre, edges touching", 0.0f, -0.25f, "exit 1>20"},
      {"across a whole tile in one step", 0.25f, 2.25f, "exit 1>10 enter 1>12"},
      {"backwards across a boundary", 1.0f, 0.5f, "enter 1>10 exit 1>21"},
      {"onto the next centre", 0.625f, 1.0f, "enter 1>21"},
  };
  for (const auto& c : cases) {
    const VolumeHandle item = Item(c.from);
    world.Step();
    world.MoveTo(item, c.to, 0);
    EXPECT_EQ(StepAndWrite(), c.events) << c.what;
    world.Remove(item);
    world.Step();
  }
}

TEST_F(TriggerWorldRow, ItemOnABoundaryIsInOneTileOnly) {
  // Edges on the boundary: the item holds x in [0.5, 0.75), tile 1 only.
  world.AddMoving(Layer::Item, {0.5f, -0.125f, 0.75f, 0.125f}, 1);
  world.AddMoving(Layer::Item, {0.25f, -0.125f, 0.5f, 0.125f}, 2);
  EXPECT_EQ(StepAndWrite(), "enter 1>11 enter 2>10");
}

TEST_F(TriggerWorldRow, SwitchingOnInsideEntersAndSwitchingOffExits) {
  const VolumeHandle item = Item(0.0f, 1, false);
  EXPECT_EQ(StepAndWrite(), "");
  world.MoveTo(item, 1.0f, 0);  // moved while off: no events of its own
  EXPECT_EQ(StepAndWrite(), "");
  world.SetEnabled(item, true);
  EXPECT_EQ(StepAndWrite(), "enter 1>11 enter 1>21");
  world.SetEnabled(item, false);
  EXPECT_EQ(StepAndWrite(), "exit 1>11 exit 1>21");
  EXPECT_EQ(StepAndWrite(), "");
  // Off and on again within one step: nothing changed at the step.
  world.SetEnabled(item, true);
  world.Step();
  world.SetEnabled(item, false);
  world.SetEnabled(item, true);
  EXPECT_EQ(StepAndWrite(), "");
}

TEST_F(TriggerWorldRow, AVolumeThatForgetsItsContactsEntersAgainWithoutExits) {
  const VolumeHandle item = Item(0.0f);
  EXPECT_EQ(StepAndWrite(), "enter 1>10 enter 1>20");
  // Handed out again in one step, somewhere it partly overlaps what it
  // overlapped: only what it overlaps now, all entered.
  world.SetEnabled(item, false);
  world.MoveTo(item, 0.4375f, 0);
  world.SetUserValue(item, 2);
  world.ForgetContacts(item);
  world.SetEnabled(item, true);
  EXPECT_EQ(StepAndWrite(), "enter 2>10 enter 2>11");
  EXPECT_FALSE(world.ForgetContacts(tiles[0])) << "a static volume has no contacts of its own";
}

TEST_F(TriggerWorldRow, StaticVolumesChangingUnderAStillItem) {
  Item(1.0f);
  world.Step();
  world.SetEnabled(centers[1], false);
  EXPECT_EQ(StepAndWrite(), "exit 1>21");
  world.SetEnabled(centers[1], true);
  EXPECT_EQ(StepAndWrite(), "enter 1>21");
  world.MoveTo(centers[1], 1.5f, 0.5f);
  EXPECT_EQ(StepAndWrite(), "exit 1>21");
  const VolumeHandle added = world.AddStatic(Layer::Tile, Bounds::Around(1.0f, 0, 0.5f, 0.5f), 30);
  EXPECT_EQ(StepAndWrite(), "enter 1>30");
  world.SetBounds(added, Bounds::Around(3.0f, 0, 0.5f, 0.5f));
  EXPECT_EQ(StepAndWrite(), "exit 1>30");
}

TEST_F(TriggerWorldRow, RemovalExitsAndTheHandleWaitsForTheStep) {
  const VolumeHandle item = Item(0.0f, 7);
  world.Step();
  ASSERT_TRUE(world.Remove(item));
  EXPECT_FALSE(world.Remove(item));
  EXPECT_FALSE(world.MoveTo(item, 1, 0));
  EXPECT_FALSE(world.IsLive(item));
  // Not handed out before the step that reports its exits...
  const VolumeHandle other = Item(3.0f, 8);
  EXPECT_NE(other, item);
  EXPECT_EQ(world.UserValue(item), 7u);
  EXPECT_EQ(StepAndWrite(), "exit 7>10 exit 7>20 enter 8>13 enter 8>23");
  // ...and handed out again after it, with nothing left over.
  const VolumeHandle reused = Item(2.0f, 9);
  EXPECT_EQ(reused, item);
  EXPECT_EQ(StepAndWrite(), "enter 9>12 enter 9>22");

  // A removed static volume: the items on it leave it, its user value
  // still readable in the event.
  world.Remove(tiles[2]);
  EXPECT_EQ(StepAndWrite(), "exit 9>12");
}

TEST_F(TriggerWorldRow, MovingPairsReportOnlyWhenAMaskAsksForThem) {
  const VolumeHandle a = Item(0.0f, 1);
  const VolumeHandle b = Item(0.125f, 2);
  EXPECT_EQ(StepAndWrite(), "enter 1>10 enter 1>20 enter 2>10 enter 2>20");

  world.SetReportMask(Layer::Item, Layer::Tile | Layer::Center | Layer::Item);
  EXPECT_EQ(StepAndWrite(), "enter 1>2 enter 2>1");
  world.MoveTo(b, 0.25f, 0);  // edges touch: apart
  EXPECT_EQ(StepAndWrite(), "exit 1>2 exit 2>20 exit 2>1");

  // A sensor of its own layer that reports items only.
  const auto sensorLayer = static_cast<Layer>(5);
  world.SetReportMask(Layer::Item, Layer::Tile | Layer::Center);
  world.SetReportMask(sensorLayer, MaskOf(Layer::Item));
  world.AddMoving(sensorLayer, Bounds::Around(0.0f, 0, 2, 2), 3);
  EXPECT_EQ(StepAndWrite(), "enter 3>1 enter 3>2");
  world.SetEnabled(a, false);
  EXPECT_EQ(StepAndWrite(), "exit 1>10 exit 1>20 exit 3>1");
}

TEST_F(TriggerWorldRow, EventsComeInHandleOrderWhateverTheOrderOfMoves) {
  std::vector<VolumeHandle> items;
  for (int i = 0; i < 5; ++i) items.push_back(Item(0.25f, 1 + i, true));
  world.Step();
  // Moved last to first; reported first to last.
  for (int i = 4; i >= 0; --i) world.MoveTo(items[i], 0.4375f + i, 0);
  EXPECT_EQ(StepAndWrite(),
            "enter 1>11 exit 2>10 enter 2>11 enter 2>12 exit 3>10 enter 3>12 enter 3>13 exit 4>10 enter 4>13 "
            "exit 5>10");
}

TEST_F(TriggerWorldRow, ABigBoxOverManyVolumes) {
  // Over all four tiles and centres: more than one block of contacts.
  const VolumeHandle big = world.AddMoving(Layer::Item, {-0.25f, -0.25f, 3.25f, 0.25f}, 1);
  EXPECT_EQ(StepAndWrite(), "enter 1>10 enter 1>20 enter 1>11 enter 1>21 enter 1>12 enter 1>22 enter 1>13 enter 1>23");
  world.SetBounds(big, {1.5f, -0.25f, 2.5f, 0.25f});
  EXPECT_EQ(StepAndWrite(), "exit 1>10 exit 1>20 exit 1>11 exit 1>21 exit 1>13 exit 1>23");
  world.SetBounds(big, {-0.25f, -0.25f, 3.25f, 0.25f});
  EXPECT_EQ(StepAndWrite(), "enter 1>10 enter 1>20 enter 1>11 enter 1>21 enter 1>13 enter 1>23");
}

// The grid covers the factory and a margin; what lies beyond is kept in
// the edge cells and behaves the same, only slower when crowded.
TEST(TriggerWorldEdges, VolumesAtAndBeyondTheGridsEdge) {
  TriggerWorld world(GridShape::ForFactory(64, 64, 4));
  const struct {
    const char* what;
    float x, y;
  } places[] = {
      {"the factory's first tile", 0, 0},       {"its last tile", 63, 63},
      {"the margin's outer cell", -4, 67},      {"just past the grid", -5, 30},
      {"far beyond a corner", 1000, -1000},     {"beyond an edge, mid-way along", 30, 500},
  };
  std::uint64_t user = 100;
  for (const auto& p : places) {
    world.AddStatic(Layer::Tile, Bounds::Around(p.x, p.y, 1, 1), user);
    const VolumeHandle item = world.AddMoving(Layer::Item, Bounds::Around(p.x + 3, p.y, kItem, kItem), user + 1);
    world.Step();
    EXPECT_EQ(Written(world), "") << p.what;
    world.MoveTo(item, p.x + 0.25f, p.y);
    world.Step();
    EXPECT_EQ(Written(world), "enter " + std::to_string(user + 1) + ">" + std::to_string(user)) << p.what;
    const RayHit hit = world.Raycast({p.x - 10, p.y, 1, 0, 20, MaskOf(Layer::Item)});
    EXPECT_EQ(hit.volume, item) << p.what;
    EXPECT_FLOAT_EQ(hit.distance, 10.125f) << p.what;
    user += 10;
  }
}

TEST(TriggerWorldEdges, BoxesThatAreNoBoxesAreRefused) {
  TriggerWorld world;
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    Bounds box;
  } refused[] = {
      {"no width", {1, 1, 1, 2}},        {"no height", {1, 1, 2, 1}},     {"inside out", {2, 1, 1, 2}},
      {"a NaN edge", {nan, 1, 2, 2}},    {"an infinite edge", {1, 1, inf, 2}},
  };
  const VolumeHandle item = world.AddMoving(Layer::Item, Bounds::Around(3, 3, kItem, kItem));
  for (const auto& r : refused) {
    EXPECT_EQ(world.AddStatic(Layer::Tile, r.box), kNoVolume) << r.what;
    EXPECT_FALSE(world.SetBounds(item, r.box)) << r.what;
  }
  EXPECT_EQ(world.AddStatic(static_cast<Layer>(kLayerCount), Bounds::Around(0, 0, 1, 1)), kNoVolume);
  EXPECT_FALSE(world.MoveTo(item, nan, 0));
  EXPECT_FALSE(world.MoveTo(item, 0, inf));
  EXPECT_FALSE(world.MoveTo(kNoVolume, 0, 0));
  EXPECT_FALSE(world.SetEnabled(12345, true));
  const Bounds kept = world.GetBounds(item);
  EXPECT_EQ(kept.minX, 3 - kItem / 2);
  EXPECT_EQ(kept.maxY, 3 + kItem / 2);
}

// A brute-force model beside the world: random boxes moved, resized,
// switched and removed for many steps, and after every step the world's
// events must be exactly the changes of the model's overlaps. This is what
// catches a region that was drawn too wide or a cell that was missed.
TEST(TriggerWorldModel, EventsMatchABruteForceModel) {
  struct Volume {
    VolumeHandle handle;
    Layer layer;
    bool moving, enabled;
    Bounds box;
  };
  for (bool movingPairs : {false, true}) {
    TriggerWorld world(GridShape::ForFactory(8, 8, 2));
    if (movingPairs) world.SetReportMask(Layer::Item, Layer::Center | Layer::Item);
    Random random(movingPairs ? 7 : 3);
    auto coordinate = [&](int lo, int hi) { return static_cast<float>(random.Range(lo * 8, hi * 8)) / 8; };
    auto randomBox = [&](float maxSize) {
      const float x = coordinate(-4, 12), y = coordinate(-4, 12);
      const float w = std::max(0.125f, coordinate(0, 1) * maxSize), h = std::max(0.125f, coordinate(0, 1) * maxSize);
      return Bounds{x, y, x + w, y + h};
    };
    std::map<VolumeHandle, Volume> volumes;
    for (int i = 0; i < 40; ++i) {
      const Layer layer = i % 2 ? Layer::Tile : Layer::Center;
      const Bounds box = randomBox(3);
      volumes[world.AddStatic(layer, box, 0)] = {0, layer, false, true, box};
    }
    for (int i = 0; i < 60; ++i) {
      const Bounds box = randomBox(1.5f);
      volumes[world.AddMoving(Layer::Item, box, 0)] = {0, Layer::Item, true, true, box};
    }
    std::map<VolumeHandle, std::set<VolumeHandle>> overlaps;
    for (int step = 0; step < 400; ++step) {
      std::vector<VolumeHandle> removedNow;
      for (auto& [h, v] : volumes) {
        const int roll = random.Range(0, 100);
        if (v.moving && roll < 60) {
          // Small steps, so most stay in their region.
          const float dx = coordinate(-1, 1) / 4, dy = coordinate(-1, 1) / 8;
          v.box = {v.box.minX + dx, v.box.minY + dy, v.box.maxX + dx, v.box.maxY + dy};
          if (roll < 5) v.box.maxX = v.box.minX + std::clamp(v.box.Width() + dy, 0.125f, 2.0f);  // resized
          world.SetBounds(h, v.box);
        } else if (roll < 63) {
          v.enabled = !v.enabled;
          world.SetEnabled(h, v.enabled);
        } else if (!v.moving && roll < 65) {
          v.box = randomBox(3);
          world.SetBounds(h, v.box);
        } else if (roll == 99) {
          world.Remove(h);
          removedNow.push_back(h);
        }
      }
      for (VolumeHandle h : removedNow) volumes.erase(h);
      world.Step();
      // Every moving volume alive now or just removed, by handle.
      for (const auto& [h, v] : volumes) {
        if (v.moving) overlaps[h];
      }
      std::vector<std::string> got;
      for (const TriggerEvent& e : world.Events()) {
        got.push_back((e.kind == TriggerEventKind::Enter ? "+" : "-") + std::to_string(e.volume) + ">" +
                      std::to_string(e.other));
      }
      std::vector<std::string> expected;
      for (auto& [h, before] : overlaps) {
        std::set<VolumeHandle> now;
        auto self = volumes.find(h);
        if (self != volumes.end()) {
          const Volume& v = self->second;
          for (const auto& [o, w] : volumes) {
            if (o != h && v.enabled && w.enabled && (world.ReportMask(v.layer) & MaskOf(w.layer)) &&
                v.box.Overlaps(w.box)) {
              now.insert(o);
            }
          }
        }
        std::set<VolumeHandle> all = before;
        all.insert(now.begin(), now.end());
        for (VolumeHandle o : all) {
          if (!before.count(o)) expected.push_back("+" + std::to_string(h) + ">" + std::to_string(o));
          if (!now.count(o)) expected.push_back("-" + std::to_string(h) + ">" + std::to_string(o));
        }
        before = now;
      }
      for (auto it = overlaps.begin(); it != overlaps.end();) {
        it = volumes.count(it->first) ? std::next(it) : overlaps.erase(it);
      }
      ASSERT_EQ(got, expected) << "step " << step << (movingPairs ? " with moving pairs" : "");
      // Fresh volumes now and then, reusing the freed handles.
      for (std::size_t i = 0; i < removedNow.size(); ++i) {
        const Bounds box = randomBox(1.5f);
        volumes[world.AddMoving(Layer::Item, box, 0)] = {0, Layer::Item, true, true, box};
      }
    }
  }
}

}  // namespace
}  // namespace engine::physics
