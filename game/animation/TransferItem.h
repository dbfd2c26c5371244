#pragma once
#include <cstdint>

#include "engine/Sprite.h"
#include "game/grid/Tile.h"

namespace game {

class MovableItem;

// A picture without a volume that glides from a point to a target in a
// fixed time: it stands in for an item while the item is handed over (from
// a building onto a belt, round a corner, off a belt into a building).
// Following an item, it hands the item its picture on arrival, and it
// vanishes if the item went back to the pool meanwhile.
class TransferItem {
 public:
  // Seconds are the belts' physics time.
  void GenericActivate(WorldPoint pos, engine::SpriteRef picture, float speedValue, double now);
  void Activate(WorldPoint pos, engine::SpriteRef picture, MovableItem& follow, float speedValue, double now);
  void Activate(WorldPoint pos, engine::SpriteRef picture, WorldPoint target, float speedValue, double now);
  void DeActivate();

  // One physics step at time `now`; false when the picture is done (it
  // arrived, or its item went back to the pool) and goes back to the pool.
  bool PhysicsStep(double now);
  // Where the glide stands at `now`, between physics steps, a followed
  // item drawn `fraction` of the way through its step.
  WorldPoint DrawnAt(double now, float fraction) const;

  bool IsActive() const { return active_; }
  void SetSprite(engine::SpriteRef picture) { sprite = picture; }
  void SetPosition(WorldPoint pos) { position_ = pos; }
  WorldPoint GetCurrentPosition() const { return position_; }

  engine::SpriteRef sprite = nullptr;
  bool moving = false;
  MovableItem* target = nullptr;
  WorldPoint targetPos{};
  double time = 0;
  float speed = 0;  // the glide's length in seconds
  WorldPoint startPos{};
  bool transferToggler = false;
  std::uint32_t poolIndex = 0;  // its place in the pool's list

 private:
  // Whether the followed item went back to the pool since the glide began.
  bool TargetGone() const;
  float Progress(double now) const;

  bool active_ = false;
  WorldPoint position_{};
};

}  // namespace game
