/*
 * Looks up a recipe category's sprite by its id through TileSpriteLoader.
 */
#include "game/content/RecipeCategorySO.h"

#include "game/content/TileSpriteLoader.h"

namespace game {

engine::SpriteRef RecipeCategorySO::GetSprite() const { return TileSpriteLoader::GetRecipeCategorySprite(id); }

}  // namespace game
