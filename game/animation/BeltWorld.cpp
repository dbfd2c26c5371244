/*
 * Moves items along the belts of the open factory and turns physics overlaps into calls on tiles
 * and their centres. The clock's fixed step drives Step, which moves the pooled items, steps the
 * physics, handles the enter and exit events and then advances the transfer pictures. Buildings
 * come in from the other side, through the installed hand-off, which finds the centre of a tile
 * and passes the request on. One grid-order index ties it together: it is the position in tiles_
 * and centres_ and the user value of both static volumes of a tile.
 */
#include "game/animation/BeltWorld.h"

#include "game/animation/BuildingVisualData.h"
#include "game/animation/ItemHandOff.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/core/Session.h"
#include "game/grid/GridData.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/EditingFlag.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/Inventory.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

namespace physics = engine::physics;

namespace {

// The buildings hand their items to the belts through this.
class BeltHandOff final : public ItemHandOff {
 public:
  explicit BeltHandOff(BeltWorld& belts) : belts_(belts) {}

  void AddToQueue(ConveyorInventory& slots, WorldPoint spawnPos, int itemId, BuildingVisualData* spawnedFrom) override {
    // Slots without visual data, or a tile without a centre here, drop the request: nothing is
    // queued.
    Tile* tile = slots.GetVisualData() ? slots.GetVisualData()->GetTile() : nullptr;
    if (HandleCenterOfTile* centre = tile ? belts_.CenterOf(*tile) : nullptr) {
      centre->AddToQueue(slots, spawnPos, itemId, nullptr, spawnedFrom);
    }
  }
  void AskForInput(Tile& tile, int id, ConveyorInventory& current, Inventory* transferTo,
                   CappedInventory* alternateTransferTo, WorldPoint targetPos) override {
    if (HandleCenterOfTile* centre = belts_.CenterOf(tile)) {
      centre->AskForInput(id, current, transferTo, alternateTransferTo, targetPos);
    }
  }
  void Cleared(Tile& tile) override {
    if (HandleCenterOfTile* centre = belts_.CenterOf(tile)) centre->Cleared();
  }
  void ReturnItemToPool(MovableItem& item) override { belts_.Pool().ReturnItemToPool(item); }
  void ForgetProducer(BuildingVisualData& producer) override { belts_.ForgetProducer(producer); }
  void NewFactory() override {
    // The tiles have handed the items on their lists to the old factory's
    // stock. An item re-created at a centre this frame is on no list until
    // the belts' next step enters it on its tile's: it goes there too.
    if (FactoryData* old = FactoryManager::GetOpenFactoryData()) {
      // Each active item counts as one piece, and this must come before the reset, while the pool
      // still lists the items as active.
      belts_.Pool().ForEachActiveItem([old](MovableItem& item) { old->inventory.AddToInventory(item.GetId(), 1); });
    }
    belts_.ResetPool();
  }

 private:
  BeltWorld& belts_;
};

// The belts' step runs from one clock callback for the session's life.
struct BeltStepCallback {
  // Zero means that no callback is registered yet.
  engine::Clock::Handle handle = 0;
};

}  // namespace

BeltWorld::BeltWorld(Session& session, int poolSize, int transferPoolSize)
    : session_(session), pool_(this, poolSize, transferPoolSize) {
  // Items report the tiles and centres they enter and leave.
  physics_.SetReportMask(physics::Layer::Item, physics::Layer::Tile | physics::Layer::Center);
  // The sprite table is indexed by item id and grows to the highest one: ids 0 and 5 alone give
  // six entries, with 1 to 4 left null. Negative ids are skipped because the cast would turn them
  // into huge indices.
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    if (item == nullptr || item->id < 0) continue;
    const auto id = static_cast<std::size_t>(item->id);
    if (id >= itemSprites_.size()) itemSprites_.resize(id + 1, nullptr);
    itemSprites_[id] = item->GetSprite();
  }
  tiles_.assign(gridTileCount, nullptr);
  // CenterOf and CenterAt hand out pointers into this vector, so it must not grow after the
  // constructor.
  centres_.reserve(gridTileCount);
  for (int i = 0; i < gridTileCount; ++i) {
    const TileKey key = GridOrderKey(i);
    Tile* tile = GridData::GetTile(key);
    tiles_[static_cast<std::size_t>(i)] = tile;
    // A missing tile still takes a slot, or later centres would no longer match their grid index.
    centres_.emplace_back(*this, tile);  // without a tile, never reached
    if (tile == nullptr) continue;
    const float x = static_cast<float>(key.first), y = static_cast<float>(key.second);
    physics_.AddStatic(physics::Layer::Tile, physics::Bounds::Around(x, y, 1, 1), static_cast<std::uint64_t>(i));
    physics_.AddStatic(physics::Layer::Center, physics::Bounds::Around(x, y, kCentreSize, kCentreSize),
                       static_cast<std::uint64_t>(i));
  }
}

HandleCenterOfTile* BeltWorld::CenterOf(const Tile& tile) {
  const TileKey key = tile.GetTilePosition();
  if (!IsOnGrid(key)) return nullptr;
  const auto i = static_cast<std::size_t>(GridOrderIndex(key));
  // Comparing addresses refuses a Tile object that has a grid position but is not the one recorded
  // at construction.
  return tiles_[i] == &tile ? &centres_[i] : nullptr;
}

HandleCenterOfTile* BeltWorld::CenterAt(std::uint64_t userValue) {
  return userValue < centres_.size() && tiles_[userValue] != nullptr ? &centres_[userValue] : nullptr;
}

MovableItem* BeltWorld::ItemOfVolume(physics::VolumeHandle volume) {
  // The low 32 bits are the item's index in the pool, so a user value of 0x300000005 leads to item
  // 5. The item must also be active and still own this very volume.
  const std::uint64_t index = physics_.UserValue(volume) & 0xffffffffu;
  if (index >= pool_.ItemsMade()) return nullptr;
  MovableItem& item = pool_.Item(index);
  return item.IsActive() && item.Volume() == volume ? &item : nullptr;
}

engine::SpriteRef BeltWorld::SpriteOfItem(int id) const {
  // A null entry falls through to the lookup as well, just like an id beyond the table.
  if (id >= 0 && static_cast<std::size_t>(id) < itemSprites_.size() && itemSprites_[static_cast<std::size_t>(id)]) {
    return itemSprites_[static_cast<std::size_t>(id)];
  }
  const ItemSO* item = ItemInfo::GetItemInfo(id);  // an item added since
  return item ? item->GetSprite() : nullptr;
}

double BeltWorld::Now() const { return time_; }
float BeltWorld::StepFraction() const { return session_.clock.StepFraction(); }
bool BeltWorld::IsEditing() const {
  const EditingFlag* flag = session_.Find<EditingFlag>();
  return flag != nullptr && flag->isEditing;
}

void BeltWorld::Step(float seconds) {
  // Time advances first, so Now() already includes this step when the pictures are compared with
  // it below.
  time_ += seconds;
  const bool editing = IsEditing();
  // Items move before the physics step, so the events handled after it describe their new
  // positions.
  pool_.ForEachActiveItem([&](MovableItem& item) { item.PhysicsStep(seconds, editing); });
  physics_.Step();
  HandleEvents();
  const double now = Now();
  pool_.ForEachActivePicture([&](TransferItem& picture) {
    // A false result ends the picture, which goes back to the pool in the middle of the loop; the
    // iteration has to allow for that.
    if (!picture.PhysicsStep(now)) pool_.ReturnTransferItemToPool(picture);
  });
}

void BeltWorld::HandleEvents() {
  for (const physics::TriggerEvent& event : physics_.Events()) {
    // An event of an item's earlier life (it went back to the pool, and
    // may be out again, since the step): the centres and belts forgot that
    // item when it went back.
    MovableItem* item = ItemOfVolume(event.volume);
    if (item == nullptr || event.volumeUser != item->UserValue()) continue;
    const physics::Layer layer = physics_.GetLayer(event.other);
    if (layer == physics::Layer::Tile) {
      Tile* tile = event.otherUser < tiles_.size() ? tiles_[event.otherUser] : nullptr;
      // Leaving a tile is ignored, while a centre is told of both entering and leaving.
      if (event.kind == physics::TriggerEventKind::Enter && tile != nullptr) ItemEnteredTile(*item, *tile);
    } else if (layer == physics::Layer::Center) {
      HandleCenterOfTile* centre = CenterAt(event.otherUser);
      if (centre == nullptr) continue;
      if (event.kind == physics::TriggerEventKind::Enter) centre->Entered(*item);
      else centre->Exited(*item);
    }
  }
}

void BeltWorld::ItemEnteredTile(MovableItem& item, Tile& tile) {
  BuildingVisualData* record = tile.GetBuildingVisualData();
  if (record == nullptr || record->GetConveyorInventory() == nullptr) {
    item.RemoveFromTileInventory();  // off the belt: delivered
    return;
  }
  item.CollidedWithTile(tile);
}

// Without a DataHandler nothing is counted, but the item still returns to the pool. Its id is read
// before that, while the item is still in use.
void BeltWorld::Deliver(MovableItem& item) {
  if (DataHandler* data = DataHandler::Instance()) {
    data->warehouseInventory.AddToInventory(item.GetId(), 1);
    ProductionStatistics::Of(session_).Record(kMainWarehouse, item.GetId(), Figure::Made, 1);
  }
  pool_.ReturnItemToPool(item);
}

void BeltWorld::ResetPool() {
  pool_.ResetPool();
  // Centres without a tile are cleared too, so Cleared has to cope with a null tile.
  for (HandleCenterOfTile& centre : centres_) centre.Cleared();
}

void BeltWorld::ForgetProducer(const BuildingVisualData& producer) {
  for (HandleCenterOfTile& centre : centres_) {
    if (!centre.queue.empty()) centre.ForgetProducer(producer);
  }
}

void InstallOpenFactoryBelts(Session& session) {
  BeltWorld& belts = session.Emplace<BeltWorld>(session);
  // The hand-off keeps a reference to the belts, so they must exist first and outlast it.
  ItemHandOff::Install(session, std::make_unique<BeltHandOff>(belts));
  BeltStepCallback& step = session.Get<BeltStepCallback>();
  // A repeated install cancels the earlier callback; otherwise the belts would step twice per
  // tick.
  if (step.handle != 0) session.clock.Cancel(step.handle);
  step.handle = session.clock.OnFixedStep([&session](float seconds) {
    // The world is looked up at each step instead of being captured, so the callback does nothing
    // when the session has none.
    if (BeltWorld* world = BeltsOf(session)) world->Step(seconds);
  });
}

BeltWorld* BeltsOf(Session& session) { return session.Find<BeltWorld>(); }

}  // namespace game
