/*
 * Gets a node's picture from TileSpriteLoader by id, storing no handle.
 */
#include "game/content/TechSO.h"

#include "game/content/TileSpriteLoader.h"

namespace game {

engine::SpriteRef TechSO::GetSprite() const { return TileSpriteLoader::GetTechSprite(id); }

}  // namespace game
