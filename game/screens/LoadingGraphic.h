#pragma once
#include <vector>

#include "engine/Node.h"

namespace game {

// The loading screen's picture: three belt images whose pictures pass on
// every 0.16 seconds, so the belt seems to run, and items riding along
// them to the right, each put back to the far left once it reaches the
// right end.
class LoadingGraphic {
 public:
  static constexpr float kFrameSeconds = 0.16f;
  static constexpr float kWrapX = 600;  // an item's local x; at or past it, back to -kWrapX

  // The belt images are "Conveyor0" to "Conveyor2" and the items every
  // child of "Items" under `root`.
  explicit LoadingGraphic(engine::Node* root);

  // Every physics step.
  void Step(float step);

  // An item's local x: its box's middle, from the graphic's middle.
  static float LocalX(const engine::Node& item);
  static void SetLocalX(engine::Node& item, float x);

  std::vector<engine::Node*> conveyors;  // three
  std::vector<engine::Node*> items;
  float time = 0;
  float speed = 85;  // units a second
};

}  // namespace game
