/*
 * Fetches a building's pictures from TileSpriteLoader by its id, so the record itself holds no
 * sprite.
 */
#include "game/content/BuildingSO.h"

#include "game/content/TileSpriteLoader.h"

namespace game {

engine::SpriteRef BuildingSO::GetSprite(int subId, int state) const {
  return TileSpriteLoader::GetSprite(id, subId, state);
}

engine::SpriteRef BuildingSO::GetEntireBuildingSprite() const {
  return TileSpriteLoader::GetEntireBuildingSprite(id);
}

}  // namespace game
