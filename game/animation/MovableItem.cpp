/*
 * Carries pooled items along the belts in physics steps. PhysicsStep puts a moving item at the
 * point CalculateNewPosition finds, which WillCollide first shortens and CalculateAtTarget then
 * settles at a tile's centre. An item stopped there leaves scanNext or checkForSplit set, and
 * later steps ask its tile until it may go on. CollidedWithTile supplies the speed and the next
 * centre, so it has to run for each conveyor entered. The volume follows position_, because other
 * items read the volume to keep their distance.
 */
#include "game/animation/MovableItem.h"

#include <array>
#include <cmath>

#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/TileItems.h"

namespace game {

namespace physics = engine::physics;

namespace {

struct Heading {
  float x, y;
};
// 0 up, 1 right, 2 down, 3 left.
constexpr std::array<Heading, 4> kHeadings{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// Guards the indexing of kHeadings, which has no entry for another value; with such a direction
// the callers skip the movement and the ray.
bool IsHeading(int direction) { return direction >= 0 && direction <= 3; }

}  // namespace

void MovableItem::SetPosition(WorldPoint pos) {
  position_ = pos;
  stepStart_ = pos;
  MoveVolume();
}

void MovableItem::MoveVolume() {
  if (world_ != nullptr && volume_ != physics::kNoVolume) world_->Physics().MoveTo(volume_, position_.x, position_.y);
}

void MovableItem::EnableBoxCollider() {
  if (world_ != nullptr && volume_ != physics::kNoVolume) world_->Physics().SetEnabled(volume_, true);
}

// A second call does nothing. The bare index equals UserValue() while the generation is 0, as it
// is until the first Activate.
void MovableItem::MakeVolume() {
  if (world_ == nullptr || volume_ != physics::kNoVolume) return;
  volume_ = world_->Physics().AddMoving(physics::Layer::Item, physics::Bounds::Around(0, 0, kSize, kSize), index_, false);
}

void MovableItem::Activate(bool withCollider, int itemId, WorldPoint pos, engine::SpriteRef picture) {
  id = itemId;
  position_ = stepStart_ = pos;
  sprite_ = picture;
  if (world_ != nullptr && volume_ != physics::kNoVolume) {
    // The item keeps its volume for good; each life is told apart by its
    // generation in the volume's user value, and starts with no contacts,
    // so what the last life entered and left reaches nobody.
    physics::TriggerWorld& physics = world_->Physics();
    ++generation_;
    // The generation fills the upper 32 bits: index 5 in generation 2 gives 2 * 4294967296 + 5 =
    // 8589934597.
    physics.SetUserValue(volume_, UserValue());
    physics.MoveTo(volume_, pos.x, pos.y);
    physics.ForgetContacts(volume_);
    // Switched on last, once the volume stands in its new place with its contacts forgotten.
    physics.SetEnabled(volume_, withCollider);
  }
  active_ = true;
}

// collidedTile is dropped without freeing the item's slot there, so RemoveFromTileInventory has to
// come first. The flipped toggler tells a TransferItem still following the item that this life is
// over.
void MovableItem::DeActivate() {
  if (world_ != nullptr && volume_ != physics::kNoVolume) world_->Physics().SetEnabled(volume_, false);
  active_ = false;
  collidedTile = nullptr;
  moving = false;
  id = -1;
  nextCenter = kNoPoint;
  scanNext = false;
  checkForSplit = false;
  sprite_ = nullptr;
  transferToggler = !transferToggler;
}

void MovableItem::PhysicsStep(float step, bool editing) {
  if (!active_) return;
  // Taken for an item at rest too, so both ends of the drawn span are equal and DrawnAt does not
  // replay its last move.
  stepStart_ = position_;
  if (moving && !editing) {
    position_ = CalculateNewPosition(step);
    MoveVolume();
    return;
  }
  // Items at rest get here, and while editing the moving ones too, so a waiting item can be
  // released during editing but travels only afterwards.
  if (scanNext) {
    // A conveyor was linked at the end of the line.
    const BuildingVisualData* record = collidedTile ? collidedTile->GetBuildingVisualData() : nullptr;
    if (record != nullptr && record->NextIsConveyor()) {
      moving = true;
      scanNext = false;
    }
  } else if (checkForSplit) {
    HandleCenterOfTile* centre = collidedTile && world_ ? world_->CenterOf(*collidedTile) : nullptr;
    // -1 means no way out yet; the flag stays set and the next step asks again.
    const int split = centre ? centre->GetSplitterDirection(*this) : -1;
    if (split != -1) {
      direction = split;
      checkForSplit = false;
      moving = true;
    }
  }
}

WorldPoint MovableItem::CalculateNewPosition(float time) {
  const WorldPoint p = position_;
  WorldPoint n = p;
  if (speed != 0 && IsHeading(direction)) {
    const float base = (speed / 3) * time;
    // At speed 3 and 0.02 seconds, base is 0.02 and step is 0.02 + 0.009375 * 0.02 = 0.0201875.
    const float step = base + (speed * 0.003125f) * base;
    n.x += kHeadings[direction].x * step;
    n.y += kHeadings[direction].y * step;
  }
  // Spacing comes before the centre test: an item held back short of the centre has not reached it
  // yet.
  if (WorldPoint r = WillCollide(n); IsSet(r)) n = r;
  if (IsSet(nextCenter)) {
    bool reached = false;
    switch (direction) {
      case 0: reached = nextCenter.y <= n.y; break;
      case 1: reached = nextCenter.x <= n.x; break;
      case 2: reached = nextCenter.y >= n.y; break;
      case 3: reached = nextCenter.x >= n.x; break;
      default: break;
    }
    if (reached) {
      if (WorldPoint c = CalculateAtTarget(); IsSet(c)) n = c;
    }
  }
  return n;
}

WorldPoint MovableItem::WillCollide(WorldPoint next) const {
  if (world_ == nullptr || !IsHeading(direction)) return kNoPoint;
  const float dx = next.x - position_.x, dy = next.y - position_.y;
  physics::Ray ray;
  ray.originX = position_.x;
  ray.originY = position_.y;
  ray.directionX = kHeadings[direction].x;
  ray.directionY = kHeadings[direction].y;
  // The look-ahead of 0.15 plus half a volume makes up the spacing of 0.3, so a hit can shorten
  // the step but not lengthen it. At x 1 heading right with a step of 0.02, the ray is 0.17 long;
  // an item centred at 1.31 has its edge 0.16 away, and the answer is 1.01 instead of 1.02.
  ray.maxDistance = std::sqrt(dx * dx + dy * dy) + kLookAhead;
  ray.layers = physics::MaskOf(physics::Layer::Item);
  ray.ignore = volume_;
  // Items ride on the middle line of their belt, so the first item ahead
  // that the ray meets is also the nearest by position.
  ray.centreAhead = true;
  const physics::RayHit hit = world_->Physics().Raycast(ray);
  if (!hit) return kNoPoint;
  // Where the item ahead stands, read from its volume, which the ray has
  // just looked at, rather than from the item itself.
  const physics::Bounds box = world_->Physics().GetBounds(hit.volume);
  const WorldPoint o{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, position_.z};
  switch (direction) {
    case 0: return {position_.x, o.y - kSpacing, o.z};
    case 1: return {o.x - kSpacing, position_.y, o.z};
    case 2: return {position_.x, o.y + kSpacing, o.z};
    default: return {o.x + kSpacing, position_.y, o.z};
  }
}

// Asks the centre once per arrival, since nextCenter is cleared whatever the answer. An unset
// result lets the item keep the point it had worked out.
WorldPoint MovableItem::CalculateAtTarget() {
  WorldPoint result = kNoPoint;
  HandleCenterOfTile* centre = collidedTile && world_ ? world_->CenterOf(*collidedTile) : nullptr;
  if (centre != nullptr) {
    const auto [kind, heading] = centre->ItemReachedCenter(*this);
    switch (kind) {
      case HandleCenterOfTile::WaitForOutput:
        result = nextCenter;
        checkForSplit = true;
        moving = false;
        break;
      case HandleCenterOfTile::Split:
        // Turning exactly on the centre puts the item on the middle line of the belt it turns
        // into, where the ray of WillCollide expects it.
        result = nextCenter;
        direction = heading;
        break;
      case HandleCenterOfTile::EndOfLine:
        // It stops where it is, just past the centre point.
        moving = false;
        scanNext = true;
        break;
      default: break;
    }
  }
  nextCenter = kNoPoint;
  return result;
}

void MovableItem::CollidedWithTile(Tile& tile) {
  // The old slot is freed while collidedTile still names the old tile.
  RemoveFromTileInventory(collidedTile);
  collidedTile = &tile;
  const BuildingVisualData* record = tile.GetBuildingVisualData();
  speed = record ? record->GetConveyorSpeed() : speed;
  nextCenter = tile.center;
  AddToTileInventory(&tile);
}

void MovableItem::RemoveFromTileInventory() {
  // The slot goes before the delivery, because DeActivate clears collidedTile.
  RemoveFromTileInventory(collidedTile);
  if (world_ != nullptr) world_->Deliver(*this);
}

void MovableItem::RemoveFromTileInventory(Tile* tile) {
  if (tile != nullptr) RemoveItemFromConveyorInventory(*tile, *this);
}

void MovableItem::AddToTileInventory(Tile* tile) {
  BuildingVisualData* record = tile ? tile->GetBuildingVisualData() : nullptr;
  ConveyorInventory* slots = record ? record->GetConveyorInventory() : nullptr;
  if (slots != nullptr) slots->AddItemToInventory(this);
}

WorldPoint MovableItem::DrawnAt(float fraction) const {
  return {stepStart_.x + (position_.x - stepStart_.x) * fraction, stepStart_.y + (position_.y - stepStart_.y) * fraction,
          position_.z};
}

}  // namespace game
