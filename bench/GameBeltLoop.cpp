#include "bench/GameBeltLoop.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Clock.h"
#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/ConveyorInventory.h"
#include "game/core/Session.h"
#include "game/editing/PutBuilding.h"
#include "game/grid/GridData.h"
#include "game/scene/MainScene.h"

using namespace belt_workload;

namespace {

// The conveyor building of each belt tier, by the tier's speed value.
int ConveyorOfSpeed(float speedValue) {
  if (speedValue == kTier1Speed) return 4;
  if (speedValue == kTier2Speed) return 5;
  return 6;
}

struct Step {
  int dx, dy;
};
constexpr Step kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// The tile under a point `reach` ahead of an item along its heading.
game::Tile* TileAhead(const game::MovableItem& item, float reach) {
  const int heading = item.GetDirection();
  if (heading < 0 || heading > 3) return nullptr;
  const game::WorldPoint p = item.GetCurrentPosition();
  const float x = p.x + static_cast<float>(kSteps[heading].dx) * reach;
  const float y = p.y + static_cast<float>(kSteps[heading].dy) * reach;
  return game::GridData::GetTile({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
}

// Where a centre hands items out: its volume is switched on there and
// enters the tile at the next step.
bool IsOnCentrePoint(const game::MovableItem& item) {
  const game::WorldPoint p = item.GetCurrentPosition();
  const game::Tile* tile = game::GridData::GetTile({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
  return tile != nullptr && tile->center.x == p.x && tile->center.y == p.y;
}

std::string Where(const game::MovableItem& item) {
  const game::WorldPoint p = item.GetCurrentPosition();
  return "item " + std::to_string(item.Index()) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

GameBeltLoop::GameBeltLoop(const BeltWorkload& workload) : workload_(workload) {
  std::random_device random;
  dataDir_ = std::filesystem::temp_directory_path() /
             ("qs-belt-loop-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(dataDir_);
}

GameBeltLoop::~GameBeltLoop() {
  session_.reset();  // the game goes before its folder
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

std::unique_ptr<GameBeltLoop> GameBeltLoop::Make(const BeltWorkload& workload, std::string& fault) {
  std::unique_ptr<GameBeltLoop> loop(new GameBeltLoop(workload));
  fault = loop->Build();
  if (!fault.empty()) loop.reset();
  return loop;
}

std::string GameBeltLoop::Build() {
  game::SessionOptions options;
  options.assetsDir = QS_ASSETS_DIR;
  options.dataDir = dataDir_;
  options.seed = 1;
  session_ = std::make_unique<game::Session>(options);
  if (std::string fault = game::StartGame(*session_); !fault.empty()) return "the game did not start: " + fault;
  belts_ = game::BeltsOf(*session_);
  if (belts_ == nullptr) return "the game started without belts";

  for (int i = 0; i < game::gridTileCount; ++i) {
    const game::Tile* tile = game::GridData::GetTile(game::GridOrderKey(i));
    if (tile == nullptr) return "the grid has no tile " + std::to_string(i);
    if (!tile->GetBuildingID().IsEmpty()) return "the new game's factory is not empty";
  }
  const int conveyor = ConveyorOfSpeed(workload_.speedValue);
  for (const BeltTile& t : workload_.loop) {
    if (std::string fault = game::PutBuilding(conveyor, {t.x, t.y}, t.facing); !fault.empty()) return fault;
  }
  // Each conveyor linked itself to the next one of the loop.
  for (const BeltTile& t : workload_.loop) {
    const game::Tile& tile = *game::GridData::GetTile({t.x, t.y});
    game::BuildingVisualData* record = tile.GetBuildingVisualData();
    const std::string at = " at " + std::to_string(t.x) + "," + std::to_string(t.y);
    if (record == nullptr || record->GetConveyorInventory() == nullptr) return "no conveyor record" + at;
    if (tile.GetRotation() != t.facing) return "the conveyor" + at + " does not face the loop's way";
    if (!record->NextIsConveyor()) return "the conveyor" + at + " does not lead on to the next one";
    if (record->GetConveyorSpeed() != workload_.speedValue) return "the conveyor" + at + " has another speed";
  }

  game::ItemPoolHandler& pool = belts_->Pool();
  for (const BeltItem& start : workload_.items) {
    const BeltTile& tile = workload_.loop[start.tile];
    const float z = game::GridData::GetTile({tile.x, tile.y})->center.z;
    // As a centre hands items out: volume off, set going, volume on.
    game::MovableItem& item = pool.GetItemFromPool({start.x, start.y, z}, kItemId, belts_->SpriteOfItem(kItemId), true);
    item.SetDirection(start.heading);
    item.SetSpeed(workload_.speedValue);
    item.SetMoving(true);
    item.EnableBoxCollider();
  }
  if (pool.ItemsInUse() != workload_.items.size()) return "the pool handed out another number of items";
  // The first step's tile entries register the items. An item put down
  // across a tile edge enters both tiles at once and is registered on the
  // later in event order, which can be the one behind it: such an item
  // enters the tile its front edge stands on again, as it would have
  // entered it on the belt.
  Step();
  std::string fault;
  pool.ForEachActiveItem([&](game::MovableItem& item) {
    game::Tile* front = TileAhead(item, game::MovableItem::kSize / 2);
    if (front == nullptr) {
      if (fault.empty()) fault = Where(item) + " stands off the grid";
      return;
    }
    if (item.collidedTile != front) belts_->ItemEnteredTile(item, *front);
  });
  return fault;
}

void GameBeltLoop::Step() { belts_->Step(engine::Clock::kFixedStep); }

std::size_t GameBeltLoop::ItemsOnBelts() const { return belts_->MovingItems(); }

std::vector<SteppedItem> GameBeltLoop::Follow() {
  game::ItemPoolHandler& pool = belts_->Pool();
  std::vector<SteppedItem> items;
  items.reserve(pool.ItemsInUse());
  std::vector<int> placeOfSlot(pool.ItemsMade(), -1);
  std::vector<char> generationOfSlot(pool.ItemsMade(), 0);
  pool.ForEachActiveItem([&](game::MovableItem& item) {
    const std::size_t slot = item.Index();
    const char generation = item.GetTransferToggler() ? 1 : 0;
    // A slot handed out again since has flipped its generation flag.
    const bool same = following_ && slot < placeOfSlot_.size() && placeOfSlot_[slot] >= 0 &&
                      generationOfSlot_[slot] == generation;
    const game::WorldPoint p = item.GetCurrentPosition();
    placeOfSlot[slot] = static_cast<int>(items.size());
    generationOfSlot[slot] = generation;
    items.push_back({{p.x, p.y}, same ? placeOfSlot_[slot] : kRecreated});
  });
  placeOfSlot_ = std::move(placeOfSlot);
  generationOfSlot_ = std::move(generationOfSlot);
  followed_.clear();
  for (const SteppedItem& item : items) followed_.push_back(item.at);
  following_ = true;
  return items;
}

BeltStepResult GameBeltLoop::StepAndCheck() {
  if (!following_) Follow();
  const std::vector<ItemPoint> before = followed_;
  Step();
  return CheckBeltStep(workload_, before, Follow(), engine::Clock::kFixedStep);
}

std::string GameBeltLoop::CheckConveyorListings() {
  std::string fault;
  std::size_t listed = 0, unregistered = 0;
  belts_->Pool().ForEachActiveItem([&](game::MovableItem& item) {
    if (!fault.empty()) return;
    const game::Tile* tile = item.collidedTile;
    if (tile == nullptr && IsOnCentrePoint(item)) {
      ++unregistered;  // handed out this step: registered at the next
      return;
    }
    // Registered when its front edge entered the tile: allow for an edge
    // that stands exactly on the tile border.
    if (tile == nullptr || (tile != TileAhead(item, game::MovableItem::kSize / 2 - 1e-3f) &&
                            tile != TileAhead(item, game::MovableItem::kSize / 2 + 1e-3f))) {
      fault = Where(item) + " is not registered on the tile its front edge stands on";
      return;
    }
    const game::ConveyorInventory* slots = tile->GetBuildingVisualData()->GetConveyorInventory();
    if (std::count(slots->itemsInSlots.begin(), slots->itemsInSlots.end(), &item) != 1) {
      fault = Where(item) + " is not listed once on its conveyor";
    }
  });
  if (!fault.empty()) return fault;
  for (const BeltTile& t : workload_.loop) {
    const game::Tile& tile = *game::GridData::GetTile({t.x, t.y});
    for (const game::MovableItem* item : tile.GetBuildingVisualData()->GetConveyorInventory()->itemsInSlots) {
      if (!item->IsActive() || item->collidedTile != &tile) {
        return "the conveyor at " + std::to_string(t.x) + "," + std::to_string(t.y) + " lists " +
               (item->IsActive() ? Where(*item) + ", registered elsewhere" : "an item back in the pool");
      }
      ++listed;
    }
  }
  if (listed + unregistered != ItemsOnBelts()) return "the conveyors list " + std::to_string(listed) + " items";
  return {};
}
