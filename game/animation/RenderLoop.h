#pragma once

namespace game {

// The animated simulation of the open factory, advanced once per frame.
class RenderLoop {
 public:
  static void Render(float dt);
};

}  // namespace game
