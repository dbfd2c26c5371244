/*
 * Finds an item's picture by its id, not its name.
 */
#include "game/content/ItemSO.h"

#include "game/content/TileSpriteLoader.h"

namespace game {

engine::SpriteRef ItemSO::GetSprite() const { return TileSpriteLoader::GetItemSprite(id); }

}  // namespace game
