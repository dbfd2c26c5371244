// The belt loop of BeltWorkload on Box2D 2.4, the 2D physics library a port
// of the game would reach for first, to set our own belt step against.
// Tiles and their centres are static sensor boxes; items are dynamic sensor
// bodies (kinematic bodies get no contacts with static sensors in 2.4) that
// touch only tiles and centres, by category. Each physics step every item
// casts one spacing ray along its heading, takes its step at its belt's
// speed, and at a corner's centre turns to the tile's facing once the belt
// out of the corner is clear; entering a tile volume registers the item on
// that tile, entering and leaving a centre volume counts it in and out of
// that centre.
// The bench build leaves this file out when Box2D is not installed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BeltCounters.h"
#include "bench/BeltWorkload.h"
#include "engine/Clock.h"

namespace {

using namespace belt_workload;

enum Category : std::uint16_t { kTileBit = 1, kCentreBit = 2, kItemBit = 4 };

// What a fixture stands for, kept in its user data.
enum class VolumeKind : std::uintptr_t { kTile, kCentre, kItem };
struct Volume {
  VolumeKind kind;
  int index;  // loop index for tiles and centres, item index for items
};
std::uintptr_t Encode(VolumeKind kind, int index) {
  return static_cast<std::uintptr_t>(index) << 2 | static_cast<std::uintptr_t>(kind);
}
Volume Decode(b2Fixture* fixture) {
  const std::uintptr_t value = fixture->GetUserData().pointer;
  return {static_cast<VolumeKind>(value & 3), static_cast<int>(value >> 2)};
}

const b2Vec2 kHeadings[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// Nearest other item along a ray whose position lies strictly ahead on the
// axis of motion, optionally only items with a given heading. Other hits
// (tiles, centres, the item itself) are passed over; on equal distance the
// first hit found stays.
class NearestItemAhead : public b2RayCastCallback {
 public:
  NearestItemAhead(const std::vector<b2Body*>& bodies, const std::vector<int>& headings, int self,
                   b2Vec2 from, b2Vec2 axis, int onlyHeading)
      : bodies_(bodies), headings_(headings), self_(self), from_(from), axis_(axis),
        onlyHeading_(onlyHeading) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
    const Volume volume = Decode(fixture);
    if (volume.kind != VolumeKind::kItem || volume.index == self_) return -1;
    if (onlyHeading_ >= 0 && headings_[volume.index] != onlyHeading_) return -1;
    const b2Vec2 position = bodies_[volume.index]->GetPosition();
    if (b2Dot(position - from_, axis_) <= 0) return -1;
    const float distance = b2Distance(position, from_);
    if (!found || distance < nearestDistance) {
      found = true, nearestDistance = distance, nearest = position;
    }
    return 1;  // keep going: every hit along the ray counts
  }

  bool found = false;
  float nearestDistance = 0;
  b2Vec2 nearest{0, 0};

 private:
  const std::vector<b2Body*>& bodies_;
  const std::vector<int>& headings_;
  int self_;
  b2Vec2 from_, axis_;
  int onlyHeading_;
};

class Box2DBeltLoop : public b2ContactListener {
 public:
  Box2DBeltLoop(BeltWorkload workload, float step) : w_(std::move(workload)), step_(step), world_({0, 0}) {
    world_.SetContactListener(this);
    AddTiles();
    AddItems();
    centreOccupants_.assign(kTiles, 0);
  }

  // One fixed physics step: every item picks its motion, then Box2D moves
  // the bodies and reports the sensor contacts that began and ended.
  void Step() {
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) StepItem(i);
    world_.Step(step_, 8, 3);
  }

  std::vector<ItemPoint> Positions() const {
    std::vector<ItemPoint> points;
    points.reserve(bodies_.size());
    for (const b2Body* body : bodies_) points.push_back({body->GetPosition().x, body->GetPosition().y});
    return points;
  }

  const BeltWorkload& Workload() const { return w_; }

 private:
  static b2FixtureDef Sensor(const b2PolygonShape& shape, Category category, std::uint16_t mask,
                             std::uintptr_t user) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    def.userData.pointer = user;
    return def;
  }

  void AddTiles() {
    b2PolygonShape tileBox, centreBox;
    tileBox.SetAsBox(w_.tileSize / 2, w_.tileSize / 2);
    centreBox.SetAsBox(w_.centreSize / 2, w_.centreSize / 2);
    for (int i = 0; i < kTiles; ++i) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(static_cast<float>(w_.loop[i].x), static_cast<float>(w_.loop[i].y));
      b2Body* tile = world_.CreateBody(&def);
      const b2FixtureDef tileDef = Sensor(tileBox, kTileBit, kItemBit, Encode(VolumeKind::kTile, i));
      const b2FixtureDef centreDef = Sensor(centreBox, kCentreBit, kItemBit, Encode(VolumeKind::kCentre, i));
      tile->CreateFixture(&tileDef);
      tile->CreateFixture(&centreDef);
    }
  }

  void AddItems() {
    b2PolygonShape itemBox;
    itemBox.SetAsBox(w_.itemSize / 2, w_.itemSize / 2);
    for (const BeltItem& start : w_.items) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(start.x, start.y);
      def.fixedRotation = true;
      def.gravityScale = 0;
      b2Body* body = world_.CreateBody(&def);
      const int index = static_cast<int>(bodies_.size());
      const b2FixtureDef itemDef =
          Sensor(itemBox, kItemBit, kTileBit | kCentreBit, Encode(VolumeKind::kItem, index));
      body->CreateFixture(&itemDef);
      bodies_.push_back(body);
      headings_.push_back(start.heading);
      tiles_.push_back(start.tile);
      centreAhead_.push_back(start.centreAhead);
    }
  }

  // The nearest item ahead within `length` of `from` along `heading`.
  NearestItemAhead CastSpacingRay(int self, b2Vec2 from, int heading, float length, int onlyHeading) {
    const b2Vec2 axis = kHeadings[heading];
    NearestItemAhead ahead(bodies_, headings_, self, from, axis, onlyHeading);
    world_.RayCast(&ahead, from, from + length * axis);
    return ahead;
  }

  void StepItem(int i) {
    b2Body* body = bodies_[i];
    const b2Vec2 p = body->GetPosition();
    const b2Vec2 axis = kHeadings[headings_[i]];
    const float stepLength = w_.unitsPerSecond * step_;
    b2Vec2 n = p + stepLength * axis;

    // Keep the spacing: never nearer than `spacing` behind the item ahead.
    const NearestItemAhead ahead = CastSpacingRay(i, p, headings_[i], stepLength + w_.lookAhead, -1);
    if (ahead.found) n = p + (b2Dot(ahead.nearest - p, axis) - w_.spacing) * axis;

    if (centreAhead_[i]) {
      const BeltTile& tile = w_.loop[tiles_[i]];
      const b2Vec2 centre(static_cast<float>(tile.x), static_cast<float>(tile.y));
      float toCentre = b2Dot(centre - n, axis);
      if (tile.IsCorner(headings_[i])) {
        // Round a corner only as far as the belt out of it is clear: the
        // ray along the way out catches what this item's own ray cannot
        // see, an item that has turned and moved on past its sight line.
        if (toCentre < w_.spacing) {
          const b2Vec2 out = kHeadings[tile.facing];
          const b2Vec2 from = centre - (w_.itemSize / 2 + 0.01f) * out;
          const NearestItemAhead beyond =
              CastSpacingRay(i, from, tile.facing, w_.itemSize / 2 + 0.01f + w_.spacing + w_.itemSize / 2,
                             tile.facing);
          if (beyond.found) {
            const float past = b2Dot(beyond.nearest - centre, out);
            if (toCentre < w_.spacing - past) {
              toCentre = w_.spacing - past;
              n = centre - toCentre * axis;
            }
          }
        }
        if (toCentre <= 0) {
          n = centre;
          headings_[i] = tile.facing;
          centreAhead_[i] = false;
        }
      } else if (toCentre <= 0) {
        centreAhead_[i] = false;
      }
    }
    body->SetLinearVelocity((1 / step_) * (n - p));
  }

  void BeginContact(b2Contact* contact) override { Touched(contact, true); }
  void EndContact(b2Contact* contact) override { Touched(contact, false); }

  void Touched(b2Contact* contact, bool began) {
    Volume item = Decode(contact->GetFixtureA()), other = Decode(contact->GetFixtureB());
    if (item.kind != VolumeKind::kItem) std::swap(item, other);
    if (item.kind != VolumeKind::kItem) return;
    if (other.kind == VolumeKind::kCentre) {
      centreOccupants_[other.index] += began ? 1 : -1;
    } else if (other.kind == VolumeKind::kTile && began && other.index == w_.Next(tiles_[item.index])) {
      // Entering the next tile's volume registers the item there, heading
      // for that tile's centre. Re-touching a tile it has left (a box
      // straddling an edge at the start) changes nothing.
      tiles_[item.index] = other.index;
      centreAhead_[item.index] = true;
    }
  }

  BeltWorkload w_;
  float step_;
  b2World world_;
  std::vector<b2Body*> bodies_;
  std::vector<int> headings_, tiles_;
  std::vector<char> centreAhead_;
  std::vector<int> centreOccupants_;
};

constexpr int kCheckSteps = 100;

// Builds the loop and runs it for two simulated seconds, checking that the
// items really travel the belts (forwards, on the path, spaced, in order),
// so the figure measures the real workload. The world is kept for the
// timing runs of the same count that follow.
Box2DBeltLoop* CheckedLoop(int itemCount, std::string& fault) {
  static std::unique_ptr<Box2DBeltLoop> loop;
  static int builtFor = -1;
  static std::string builtFault;
  if (builtFor != itemCount) {
    const float step = engine::Clock::kFixedStep;
    loop = std::make_unique<Box2DBeltLoop>(MakeBeltWorkload(itemCount), step);
    const std::vector<ItemPoint> before = loop->Positions();
    for (int s = 0; s < kCheckSteps; ++s) loop->Step();
    const float maxAdvance = loop->Workload().unitsPerSecond * step * kCheckSteps;
    builtFault = CheckBeltMotion(loop->Workload(), before, loop->Positions(), maxAdvance);
    builtFor = itemCount;
  }
  fault = builtFault;
  return loop.get();
}

void BM_BeltStepBox2D(benchmark::State& state) {
  const int itemCount = static_cast<int>(state.range(0));
  std::string fault;
  Box2DBeltLoop* loop = CheckedLoop(itemCount, fault);
  if (!fault.empty()) {
    state.SkipWithError(("the Box2D belt loop went wrong: " + fault).c_str());
    return;
  }
  for (auto _ : state) loop->Step();
  ReportBeltCounters(state, itemCount);
}
BENCHMARK(BM_BeltStepBox2D)->Arg(1000)->Arg(4000)->Arg(12288)->Unit(benchmark::kMillisecond);

}  // namespace
