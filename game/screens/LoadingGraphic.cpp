/*
 * Animates the loading picture by rotating three belt sprites on a timer and sliding the items
 * right by speed times the step.
 */
#include "game/screens/LoadingGraphic.h"

#include <string>
#include <utility>

namespace game {

LoadingGraphic::LoadingGraphic(engine::Node* root) {
  if (root == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    // A belt without an image is left out, and Step then skips the rotation, which indexes all
    // three.
    if (engine::Node* belt = root->FindChild("Conveyor" + std::to_string(i)); belt && belt->image) conveyors.push_back(belt);
  }
  if (engine::Node* holder = root->FindChild("Items")) {
    for (const auto& item : holder->Children()) items.push_back(item.get());
  }
}

void LoadingGraphic::Step(float step) {
  time += step;
  if (time >= kFrameSeconds && conveyors.size() == 3) {
    // The first takes the second's picture, the second the third's, the
    // third the first's old one.
    std::string first = std::move(conveyors[0]->image->sprite);
    conveyors[0]->image->sprite = std::move(conveyors[1]->image->sprite);
    conveyors[1]->image->sprite = std::move(conveyors[2]->image->sprite);
    conveyors[2]->image->sprite = std::move(first);
    // Subtracting keeps the remainder: at 0.17 the timer goes on from 0.01, so the belt's pace
    // holds.
    time -= kFrameSeconds;
  } else if (time >= kFrameSeconds) {
    time -= kFrameSeconds;
  }
  for (engine::Node* item : items) {
    const float moved = LocalX(*item) + speed * step;
    // The overshoot is dropped: 599 plus 1.7 passes 600 and lands on exactly -600.
    SetLocalX(*item, moved >= kWrapX ? -kWrapX : moved);
  }
}

float LoadingGraphic::LocalX(const engine::Node& item) { return (item.rect.offsetMinX + item.rect.offsetMaxX) / 2; }

void LoadingGraphic::SetLocalX(engine::Node& item, float x) {
  // Both edges move together, so the width stays: a box from -50 to 50 set to 10 spans -40 to 60.
  const float half = (item.rect.offsetMaxX - item.rect.offsetMinX) / 2;
  item.rect.offsetMinX = x - half;
  item.rect.offsetMaxX = x + half;
}

}  // namespace game
