#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerWorld.h"
#include "game/animation/HandleCenterOfTile.h"
#include "game/animation/ItemPoolHandler.h"

namespace game {

class Session;
class Tile;

// The moving part of the open factory: a trigger volume for every tile and
// for every tile centre, the item pool, and the fixed physics step that
// moves the items, hands each one to the tiles and centres whose volumes
// it enters and leaves, and glides the fly-in pictures. It is made once
// with the grid and lives as long as the session.
class BeltWorld {
 public:
  // Side of a tile centre's volume. A straight item held back for the
  // queue's turn stops on entering it, 0.45 before the centre point, so the
  // item made at the centre lies more than the spacing ahead of it and the
  // held item, following, stays in the centre until that item has left:
  // the queue and a stream take turns (one item each, or two of a stream
  // packed at the least spacing). It also holds an item stopped up to one
  // fast-belt step past the centre point, and keeps clear of the anchors on
  // the tile's edges.
  static constexpr float kCentreSize = 0.6f;

  explicit BeltWorld(Session& session, int poolSize = ItemPoolHandler::kPoolSize,
                     int transferPoolSize = ItemPoolHandler::kTransferPoolSize);
  BeltWorld(const BeltWorld&) = delete;
  BeltWorld& operator=(const BeltWorld&) = delete;

  // One physics step of `seconds`: every item in pool order, then what
  // their volumes entered and left, then the pictures.
  void Step(float seconds);

  engine::physics::TriggerWorld& Physics() { return physics_; }
  const engine::physics::TriggerWorld& Physics() const { return physics_; }
  ItemPoolHandler& Pool() { return pool_; }
  Session& GetSession() { return session_; }
  HandleCenterOfTile* CenterOf(const Tile& tile);
  // The item whose volume this is, or null (a stale volume of an item that
  // went back to the pool).
  MovableItem* ItemOfVolume(engine::physics::VolumeHandle volume);
  // The belts' clock: seconds of physics steps run, and the share of the
  // next step that the session's clock has gathered (for drawing between
  // steps).
  double Now() const;
  float StepFraction() const;
  bool IsEditing() const;
  // The picture of an item id (looked up once, when the belts are made).
  engine::SpriteRef SpriteOfItem(int id) const;

  // Items on the belts of the open factory.
  std::size_t MovingItems() const { return pool_.ItemsInUse(); }
  // Another factory opens (after its tiles handed their items back).
  void ResetPool();
  // A building's record goes away: no centre may keep its made items.
  void ForgetProducer(const BuildingVisualData& producer);

  // The tile's item-entry handler: an item volume entered `tile`.
  void ItemEnteredTile(MovableItem& item, Tile& tile);
  // The item ran off the belts onto `tile`: the main warehouse gains it.
  void Deliver(MovableItem& item);

 private:
  void HandleEvents();
  HandleCenterOfTile* CenterAt(std::uint64_t userValue);

  Session& session_;
  engine::physics::TriggerWorld physics_;
  ItemPoolHandler pool_;
  // By the tile's grid-order index.
  std::vector<HandleCenterOfTile> centres_;
  std::vector<Tile*> tiles_;
  std::vector<engine::SpriteRef> itemSprites_;  // by item id
  double time_ = 0;  // seconds of steps run
};

// Makes the belts of the open factory (the grid must exist) and steps them
// with the session's clock; the buildings hand items to them from here on.
void InstallOpenFactoryBelts(Session& session);
// The session's belts, or null before they are made.
BeltWorld* BeltsOf(Session& session);

}  // namespace game
