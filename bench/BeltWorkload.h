#pragma once
#include <span>
#include <string>
#include <vector>

// The belt workload that the belt-step benchmarks share: a full 64 x 64
// factory whose belts form one closed loop through every tile, with items
// spread evenly along it. Plain data only (no physics library, no game
// types), so each benchmark builds the same factory its own way.
//
// World coordinates: tile (x, y) is centred on the world point (x, y), a
// tile is 1 x 1, y up. Directions: 0 up, 1 right, 2 down, 3 left.
//
// The loop is a serpentine: row 0 runs right from (0, 0) to (63, 0); rows 1
// to 63 wind back and forth over columns 1 to 63; the line returns down
// column 0 from (0, 63) to (0, 1) and feeds (0, 0) again. 128 of the tiles
// are corners (the belt turns there).
//
// To build the game's own factory from it: for each `BeltTile` of `loop`
// place a conveyor of the tier whose speed value is `speedValue` at (x, y)
// with rotation `facing`; then for each `BeltItem` of `items` take an item
// from the pool at (x, y), direction `heading`, speed `speedValue`, moving,
// registered on tile `loop[tile]` and heading for its centre when
// `centreAhead`. `CheckBeltMotion` then tells whether the items moved the
// way the belts should move them.
namespace belt_workload {

inline constexpr int kSide = 64;
inline constexpr int kTiles = kSide * kSide;
// The loop passes through every tile once, one unit per tile, so its
// length along the belt is the tile count.
inline constexpr float kLoopLength = static_cast<float>(kTiles);

// The belt tiers' speed values; the workload runs on the slowest unless told.
inline constexpr float kTier1Speed = 4, kTier2Speed = 8, kTier3Speed = 16;

struct BeltTile {
  int x = 0, y = 0;
  int facing = 0;  // where the belt carries its items, towards the next tile of the loop
  bool IsCorner(int entryHeading) const { return facing != entryHeading; }
};

struct BeltItem {
  float x = 0, y = 0;  // world position of the item's centre, on the belt's path
  int heading = 0;     // direction it moves in now
  int tile = 0;        // index in `loop` of the tile it is registered on
  bool centreAhead = false;  // it has not yet passed that tile's centre
};

struct BeltWorkload {
  float speedValue = kTier1Speed;
  float unitsPerSecond = 0;  // world units per second at `speedValue` (1.35 for 4)
  float itemSize = 0.3f;     // side of an item volume
  float spacing = 0.3f;      // least distance between items along the belt
  float lookAhead = 0.15f;   // the spacing ray reaches this far past the item's step
  float tileSize = 1.0f;     // side of a tile volume
  // Side of a tile's centre volume: it holds an item stopped up to one
  // fast-belt step (5.6 x 0.02 = 0.112) past the centre point, and stays
  // clear of the tile's edge anchors at 0.335 from the centre.
  float centreSize = 0.6f;
  std::vector<BeltTile> loop;    // in belt order; loop[i] feeds loop[(i + 1) % kTiles]
  std::vector<int> loopIndexAt;  // by y * kSide + x: the tile's index in `loop`
  std::vector<BeltItem> items;   // in belt order from the loop's start, evenly spaced

  int Next(int loopIndex) const { return (loopIndex + 1) % kTiles; }
  int Previous(int loopIndex) const { return (loopIndex + kTiles - 1) % kTiles; }
};

// World units per second of a belt speed value.
float UnitsPerSecond(float speedValue);

// The loop with `itemCount` items spread evenly along it (more than the
// loop holds at the spacing throws std::invalid_argument).
BeltWorkload MakeBeltWorkload(int itemCount, float speedValue = kTier1Speed);

// An item standing `distance` along the loop from the centre of loop[0]
// (0 up to kLoopLength), registered the way a tile volume would register
// it: on the tile its front edge has entered.
BeltItem ItemAtDistance(const BeltWorkload& workload, float distance);

// Where a point lies on the loop: its distance along the belt from the
// centre of loop[0] (0 up to kLoopLength) and how far it lies off the
// belt's path. A point outside the factory is off the path by `offPath`
// = kLoopLength.
struct LoopPlace {
  float distance = 0;
  float offPath = 0;
};
LoopPlace PlaceOnLoop(const BeltWorkload& workload, float x, float y);

struct ItemPoint {
  float x = 0, y = 0;
};

// Empty when the items went from `before` to `after` the way the belts
// move them: each one still on the path, moved forwards by more than
// nothing and at most `maxAdvance`, none passed another, and every two
// neighbours at least `spacing - tolerance` apart along the belt.
// Otherwise the first fault found, in words.
std::string CheckBeltMotion(const BeltWorkload& workload, std::span<const ItemPoint> before,
                            std::span<const ItemPoint> after, float maxAdvance,
                            float tolerance = 1e-3f);

}  // namespace belt_workload
