#pragma once
#include <vector>

#include "engine/Sprite.h"
#include "game/core/GridSize.h"

namespace game {

// Pictures shown over the open factory's grid but not standing on it: the
// buildings a paste would set down, drawn see-through where they would go
// so that a player sees the copy before placing it. A session's state;
// empty while nothing is being set down.
struct GhostPictures {
  struct Picture {
    engine::SpriteRef sprite = nullptr;
    TileKey tile{0, 0};
    float rotationDegrees = 0;  // as the tile would be drawn turned
  };
  std::vector<Picture> pictures;
};

}  // namespace game
