/*
 * Builds synthetic belt loops and holds their geometry, and the motion check built on it, to known
 * numbers. A distance along the 4096-unit path is the common measure: one helper turns it into a
 * point with heading and tile, another turns a point back into a distance plus its offset from the
 * path. The round trip is pinned first in spirit, because the spacing and motion tests below
 * measure items by converting their points back to distances. Each test makes its own workload, so
 * no state passes between them and their order is free.
 */
#include "bench/BeltWorkload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace belt_workload;

// Facing counts clockwise from up: 0 is +y, 1 is +x, 2 is -y and 3 is -x. Together the two
// functions give the one-tile offset to the neighbour a belt feeds.
int StepX(int facing) { return facing == 1 ? 1 : facing == 3 ? -1 : 0; }
int StepY(int facing) { return facing == 0 ? 1 : facing == 2 ? -1 : 0; }

TEST(BeltLoop, VisitsEveryTileOnceAndClosesOnItself) {
  const BeltWorkload w = MakeBeltWorkload(0);
  ASSERT_EQ(w.loop.size(), static_cast<std::size_t>(kTiles));
  std::set<std::pair<int, int>> seen;
  int corners = 0;
  for (int i = 0; i < kTiles; ++i) {
    const BeltTile& tile = w.loop[i];
    const BeltTile& next = w.loop[w.Next(i)];
    // Stops the test on a tile outside the grid, since its coordinates index the row-by-row lookup
    // table further down.
    ASSERT_TRUE(tile.x >= 0 && tile.x < kSide && tile.y >= 0 && tile.y < kSide) << i;
    seen.insert({tile.x, tile.y});
    EXPECT_EQ(tile.x + StepX(tile.facing), next.x) << "tile " << i << " does not feed the next one";
    EXPECT_EQ(tile.y + StepY(tile.facing), next.y) << "tile " << i << " does not feed the next one";
    EXPECT_EQ(w.loopIndexAt[tile.y * kSide + tile.x], i);
    // A corner depends on how the belt before it faces, so tile 0 is judged against the last tile
    // of the loop.
    corners += tile.IsCorner(w.loop[w.Previous(i)].facing) ? 1 : 0;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kTiles));
  EXPECT_EQ(corners, 128);
}

TEST(BeltLoop, TierSpeedsInWorldUnits) {
  const std::pair<float, float> cases[] = {{kTier1Speed, 1.35f}, {kTier2Speed, 2.73333f}, {kTier3Speed, 5.6f}};
  for (const auto& [speedValue, unitsPerSecond] : cases) {
    EXPECT_NEAR(UnitsPerSecond(speedValue), unitsPerSecond, 1e-4f) << speedValue;
    EXPECT_NEAR(MakeBeltWorkload(10, speedValue).unitsPerSecond, unitsPerSecond, 1e-4f) << speedValue;
  }
}

TEST(BeltLoop, RefusesMoreItemsThanTheSpacingAllows) {
  // The limit lies at a gap of about 0.3: 4096 / 13653 is just above it, and one more item brings
  // the gap just below.
  EXPECT_NO_THROW(MakeBeltWorkload(13653));
  EXPECT_THROW(MakeBeltWorkload(13654), std::invalid_argument);
  EXPECT_THROW(MakeBeltWorkload(-1), std::invalid_argument);
}

// Points along the belt, through straight tiles, corners and the wrap at
// the loop's start, come back to the same distance on the path.
TEST(BeltLoop, PlacesAreTheInverseOfDistances) {
  const BeltWorkload w = MakeBeltWorkload(0);
  const float distances[] = {0, 0.25f, 0.5f, 62.7f, 63, 63.2f, 63.5f, 63.8f, 4032.6f, 4095.4f, 4095.9f};
  for (float distance : distances) {
    const BeltItem item = ItemAtDistance(w, distance);
    const LoopPlace place = PlaceOnLoop(w, item.x, item.y);
    EXPECT_NEAR(place.distance, distance, 1e-3f) << distance;
    EXPECT_NEAR(place.offPath, 0, 1e-5f) << distance;
  }
  EXPECT_NEAR(PlaceOnLoop(w, 5, 0.2f).offPath, 0.2f, 1e-5f);
  // A point that lies on no tile gets the whole loop length as its offset, far above any tolerance
  // used here.
  EXPECT_EQ(PlaceOnLoop(w, -3, 0).offPath, kLoopLength);
}

// An item heads the way it came in until its tile's centre and belongs to
// the tile its front edge has entered.
TEST(BeltLoop, ItemsHeadAndRegisterAsTileVolumesWould) {
  // Tile 63 ends at distance 63.5. An item at 63.3 still belongs to it but one at 63.4 does not,
  // so the front edge runs between 0.1 and 0.2 ahead of the item's point.
  const BeltWorkload w = MakeBeltWorkload(0);
  struct Case {
    float distance;
    int heading, tile;
    bool centreAhead;
  };
  // Tile 63 is (63, 0), a corner: in heading right, out heading up.
  const Case cases[] = {
      {62.8f, 1, 63, true},   // front edge past the edge at 62.5
      {63.0f, 0, 63, false},  // on the corner's centre: turned
      {63.3f, 0, 63, false},
      {63.4f, 0, 64, true},   // front edge in (63, 1)
  };
  for (const Case& c : cases) {
    const BeltItem item = ItemAtDistance(w, c.distance);
    EXPECT_EQ(item.heading, c.heading) << c.distance;
    EXPECT_EQ(item.tile, c.tile) << c.distance;
    EXPECT_EQ(item.centreAhead, c.centreAhead) << c.distance;
  }
}

TEST(BeltLoop, ItemsSpreadEvenlyInBeltOrder) {
  for (int count : {1000, 4000, 12288}) {
    const BeltWorkload w = MakeBeltWorkload(count);
    ASSERT_EQ(w.items.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const BeltItem& item = w.items[i];
      const BeltItem& next = w.items[(i + 1) % count];
      // The last item's successor is the first, whose distance is smaller. Adding the loop length
      // before the remainder keeps that gap positive: with 4000 items it comes out as 1.024 like
      // the others, not as about -4095.
      const float gap = std::fmod(PlaceOnLoop(w, next.x, next.y).distance -
                                      PlaceOnLoop(w, item.x, item.y).distance + kLoopLength,
                                  kLoopLength);
      ASSERT_NEAR(gap, kLoopLength / count, 1e-2f) << count << " items, item " << i;
      ASSERT_NEAR(PlaceOnLoop(w, item.x, item.y).offPath, 0, 1e-5f) << count << " items, item " << i;
    }
  }
}

// The motion check that guards both benchmarks: three items a third of the
// loop apart, moved 0.5 along it, then spoiled one way at a time.
TEST(BeltMotionCheck, CatchesEachWayItemsCanGoWrong) {
  const BeltWorkload w = MakeBeltWorkload(3);
  std::vector<ItemPoint> before;
  for (const BeltItem& item : w.items) before.push_back({item.x, item.y});
  auto movedBy = [&](std::size_t i, float along) {
    const BeltItem item = ItemAtDistance(w, PlaceOnLoop(w, before[i].x, before[i].y).distance + along);
    return ItemPoint{item.x, item.y};
  };
  // Items start about 1365.33 apart, so the limit must exceed 1465.33: the "passed another" case
  // moves item 0 that far and has to fail for the order, not the distance. It must also stay below
  // 4095.5, which is how a move of -0.5 reads once wrapped round the loop.
  const float maxAdvance = 2000;
  struct Case {
    const char* name;
    std::function<void(std::vector<ItemPoint>&)> spoil;
    const char* fault;  // part of the message, empty when the motion is right
  };
  const Case cases[] = {
      {"right", [](std::vector<ItemPoint>&) {}, ""},
      {"stood still", [&](std::vector<ItemPoint>& after) { after[1] = before[1]; }, "moved 0"},
      {"went backwards", [&](std::vector<ItemPoint>& after) { after[1] = movedBy(1, -0.5f); }, "moved 409"},
      {"too far", [&](std::vector<ItemPoint>& after) { after[1] = movedBy(1, 2001); }, "moved 2001"},
      {"off the belt", [](std::vector<ItemPoint>& after) { after[2].y += 0.1f; }, "off the belt"},
      {"too close", [&](std::vector<ItemPoint>& after) { after[0] = movedBy(1, 0.3f); }, "behind the next"},
      {"passed another", [&](std::vector<ItemPoint>& after) { after[0] = movedBy(1, 100); }, "passed"},
  };
  for (const Case& c : cases) {
    std::vector<ItemPoint> after = {movedBy(0, 0.5f), movedBy(1, 0.5f), movedBy(2, 0.5f)};
    c.spoil(after);
    const std::string fault = CheckBeltMotion(w, before, after, maxAdvance);
    // The right case needs its own comparison, because searching for an empty text succeeds in
    // every message.
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "") << c.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
  }
  // Two points after three must give a fault as well; items cannot be paired when the counts
  // differ.
  EXPECT_NE(CheckBeltMotion(w, before, std::vector<ItemPoint>(2), maxAdvance), "");
}

}  // namespace
