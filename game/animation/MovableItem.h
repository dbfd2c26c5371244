#pragma once
#include <cstdint>

#include "engine/Sprite.h"
#include "engine/physics/Volume.h"
#include "game/grid/Tile.h"

namespace game {

class BeltWorld;

// A point that stands for "none" (an item heading for no centre, a
// position query that found nothing).
inline constexpr WorldPoint kNoPoint{-1, -1, -1};
inline bool IsSet(const WorldPoint& point) { return point.x != -1; }

// One item travelling on the open factory's belts: a small picture with a
// small trigger volume that moves along one axis at a time at its belt's
// speed, keeps its distance from the item ahead, and asks each tile centre
// it reaches what to do. Items are pooled: handed out, carried along and
// returned, never made or destroyed in play.
class MovableItem {
 public:
  // Side of the picture and of the item volume; the spacing between items
  // on a belt is the same, so neighbours touch but never overlap.
  static constexpr float kSize = 0.3f;
  static constexpr float kSpacing = 0.3f;
  // How far past its step an item looks for the item ahead.
  static constexpr float kLookAhead = 0.15f;

  MovableItem() = default;
  // An item that takes no part in the belts' physics (a test's stand-in).
  explicit MovableItem(int id) : id(id) {}
  // An item of the pool of `world`, at `index` in the pool's list.
  MovableItem(BeltWorld* world, std::uint32_t index) : world_(world), index_(index) {}

  int GetId() const { return id; }
  bool IsActive() const { return active_; }
  int GetDirection() const { return direction; }
  void SetDirection(int heading) { direction = heading; }
  bool IsMoving() const { return moving; }
  void SetMoving(bool isMoving) { moving = isMoving; }
  float GetSpeed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  bool GetTransferToggler() const { return transferToggler; }
  WorldPoint GetCurrentPosition() const { return position_; }
  // Puts the item at `pos` at once (it is drawn there, not slid there).
  void SetPosition(WorldPoint pos);
  // Null hides the item: a re-created item waits for its fly-in picture.
  void SetSprite(engine::SpriteRef picture) { sprite_ = picture; }
  engine::SpriteRef GetSprite() const { return sprite_; }
  void EnableBoxCollider();

  // Handed out by the pool: direction and speed stay as they were.
  void Activate(bool withCollider, int itemId, WorldPoint pos, engine::SpriteRef picture);
  // Back to the pool: every field to its pooled value, the generation flipped.
  void DeActivate();

  // One physics step of `step` seconds.
  void PhysicsStep(float step, bool editing);
  WorldPoint CalculateNewPosition(float time);
  // The point 0.3 behind the item ahead when `next` would come too near
  // it, or kNoPoint.
  WorldPoint WillCollide(WorldPoint next) const;
  // The item reached or passed its next centre: what the centre decides.
  WorldPoint CalculateAtTarget();

  // The item volume entered the conveyor on `tile`: it is registered there.
  void CollidedWithTile(Tile& tile);
  // The item ran off its belt onto a tile without a conveyor: delivered to
  // the main warehouse and back to the pool.
  void RemoveFromTileInventory();
  void RemoveFromTileInventory(Tile* tile);
  void AddToTileInventory(Tile* tile);

  // Where the item is drawn `fraction` (0 to 1) of the way through the
  // physics step after the last one.
  WorldPoint DrawnAt(float fraction) const;
  engine::physics::VolumeHandle Volume() const { return volume_; }
  // Made once, switched off, when the pool makes the item.
  void MakeVolume();
  // The volume's user value in this life: the item's index and generation.
  std::uint64_t UserValue() const { return index_ | (std::uint64_t{generation_} << 32); }
  std::uint32_t Index() const { return index_; }

  int id = -1;
  bool moving = false;
  float speed = 0;
  int direction = 0;
  bool scanNext = false;
  Tile* collidedTile = nullptr;
  WorldPoint nextCenter = kNoPoint;
  bool checkForSplit = false;
  bool transferToggler = false;

 private:
  void MoveVolume();

  BeltWorld* world_ = nullptr;
  std::uint32_t index_ = 0;
  engine::physics::VolumeHandle volume_ = engine::physics::kNoVolume;
  std::uint32_t generation_ = 0;
  bool active_ = false;
  engine::SpriteRef sprite_ = nullptr;
  WorldPoint position_{};
  WorldPoint stepStart_{};  // where the last physics step found it
};

}  // namespace game
