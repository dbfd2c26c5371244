/*
 * Finds a category's picture by its record name, not its id.
 */
#include "game/content/CategorySO.h"

#include "game/content/TileSpriteLoader.h"

namespace game {

engine::SpriteRef CategorySO::GetSprite() const { return TileSpriteLoader::GetCategorySprite(recordName); }

}  // namespace game
