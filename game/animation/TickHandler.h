#pragma once
#include "engine/Node.h"

namespace game {

// Drives the open factory's animation once per frame and counts frames
// per second.
class TickHandler {
 public:
  explicit TickHandler(engine::Node* fpsText) : fps(fpsText) {}
  void Update(float dt);

  engine::Node* fps = nullptr;
  int frameCount = 0;
  float fpsTimer = 0;
};

}  // namespace game
