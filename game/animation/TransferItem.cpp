/*
 * Glides a picture from startPos to a fixed point or a moving item. Activate sets the target, and
 * PhysicsStep works out the place anew from the time elapsed, so uneven steps do not add up to an
 * error; its false tells the caller to take the picture back. DrawnAt changes nothing and can be
 * called between steps.
 */
#include "game/animation/TransferItem.h"

#include <algorithm>

#include "game/animation/MovableItem.h"

namespace game {

void TransferItem::GenericActivate(WorldPoint pos, engine::SpriteRef picture, float speedValue, double now) {
  startPos = pos;
  position_ = pos;
  sprite = picture;
  // Turns a rate into a duration: 4 becomes 0.25 seconds, and zero or less becomes 0, which
  // Progress counts as arrived.
  speed = speedValue > 0 ? 1 / speedValue : 0;
  time = now;
  moving = true;
  active_ = true;
}

void TransferItem::Activate(WorldPoint pos, engine::SpriteRef picture, MovableItem& follow, float speedValue,
                            double now) {
  target = &follow;
  transferToggler = follow.GetTransferToggler();
  targetPos = follow.GetCurrentPosition();
  GenericActivate(pos, picture, speedValue, now);
}

void TransferItem::Activate(WorldPoint pos, engine::SpriteRef picture, WorldPoint targetPoint, float speedValue,
                            double now) {
  target = nullptr;
  targetPos = targetPoint;
  GenericActivate(pos, picture, speedValue, now);
}

void TransferItem::DeActivate() {
  active_ = false;
  target = nullptr;
  moving = false;
}

// IsActive alone would miss an item that was returned and handed out again, whose toggler has
// flipped.
bool TransferItem::TargetGone() const {
  return target != nullptr && (!target->IsActive() || target->GetTransferToggler() != transferToggler);
}

float TransferItem::Progress(double now) const {
  if (speed <= 0) return 1;
  // A glide of 0.25 seconds begun at 10 stands at 0.1 / 0.25 = 0.4 at time 10.1.
  return static_cast<float>(std::clamp((now - time) / speed, 0.0, 1.0));
}

bool TransferItem::PhysicsStep(double now) {
  if (!moving) return true;
  const float t = Progress(now);
  if (target != nullptr) {
    // Tested before the arrival below, so the picture is not handed to an item in its next life.
    if (TargetGone()) return false;
    targetPos = target->GetCurrentPosition();
  }
  position_ = {startPos.x + (targetPos.x - startPos.x) * t, startPos.y + (targetPos.y - startPos.y) * t,
               startPos.z + (targetPos.z - startPos.z) * t - 1};
  if (t >= 1) {
    if (target != nullptr) target->SetSprite(sprite);
    return false;
  }
  return true;
}

WorldPoint TransferItem::DrawnAt(double now, float fraction) const {
  if (!moving) return position_;
  const float t = Progress(now);
  WorldPoint to = targetPos;
  // Once the item is gone, targetPos from the last step serves as the end point.
  if (target != nullptr && !TargetGone()) to = target->DrawnAt(fraction);
  return {startPos.x + (to.x - startPos.x) * t, startPos.y + (to.y - startPos.y) * t, position_.z};
}

}  // namespace game
