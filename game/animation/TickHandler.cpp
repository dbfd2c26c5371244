/*
 * Advances the animation each frame and, once a second or more has gathered, shows the frames
 * counted and starts again.
 */
#include "game/animation/TickHandler.h"

#include <string>

#include "game/animation/RenderLoop.h"

namespace game {

void TickHandler::Update(float dt) {
  fpsTimer += dt;
  frameCount += 1;
  RenderLoop::Render(dt);
  if (fpsTimer >= 1) {
    if (fps) fps->SetText("FPS: " + std::to_string(frameCount));
    frameCount = 0;
    fpsTimer = 0;
  }
}

}  // namespace game
