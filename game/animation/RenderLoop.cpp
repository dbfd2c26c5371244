#include "game/animation/RenderLoop.h"

namespace game {

// The belts and buildings of the open factory come with the animation.
void RenderLoop::Render(float /*dt*/) {}

}  // namespace game
