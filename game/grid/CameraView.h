#pragma once
#include "engine/render/WorldCamera.h"

namespace game {

// Where the camera over the grid stands and how far it sees: the one the
// renderer draws the world with.
struct CameraView {
  engine::WorldCamera camera{31.5f, 31.5f, 20};
  float z = -10;
  // The backdrop behind the grid, centred on the camera.
  float backdropX = 31.5f, backdropY = 31.5f, backdropWidth = 0, backdropHeight = 320;
};

}  // namespace game
