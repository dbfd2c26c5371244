#include "game/scene/WorldDrawing.h"

#include <algorithm>

#include "game/content/TileSpriteLoader.h"
#include "game/grid/GridData.h"

namespace game {

engine::SpriteId WorldDrawing::IdOf(engine::SpriteRef sprite) {
  if (sprite == nullptr) return engine::kNoSprite;
  auto [it, added] = ids_.try_emplace(sprite, engine::kNoSprite);
  if (added) it->second = renderer_.SpriteFor(*sprite);
  return it->second;
}

void WorldDrawing::Build(engine::DrawList& list) {
  list.Clear();
  const auto& tiles = GridData::GetAllTiles();
  list.Reserve(tiles.size() * 3);
  const engine::SpriteId blank1 = IdOf(TileSpriteLoader::GetBlankTileColor1());
  const engine::SpriteId blank2 = IdOf(TileSpriteLoader::GetBlankTileColor2());
  for (const Tile* tile : tiles) {
    engine::WorldQuad quad;
    quad.x = static_cast<float>(tile->pos.first);
    quad.y = static_cast<float>(tile->pos.second);
    // The floor stays under a building, whose pictures may leave it showing.
    quad.sprite = tile->isColor1 ? blank1 : blank2;
    quad.layer = kFloorLayer;
    list.Add(quad);
    if (!tile->buildingId.IsEmpty()) {
      quad.sprite = IdOf(tile->sprite);
      quad.rotationDegrees = tile->drawnRotationDegrees;
      quad.layer = kTileLayer;
      list.Add(quad);
    }
    if (tile->highlighted) {
      engine::WorldQuad mark = quad;
      mark.sprite = engine::kNoSprite;
      mark.rotationDegrees = 0;
      mark.tint = tile->highlightColor;
      // The tile's own tint is faint; drawn as it is, a blue pick over a
      // red smelter or a purple belt can hardly be seen on a phone.
      mark.tint.a = std::max(mark.tint.a, kShownHighlightAlpha);
      mark.layer = kHighlightLayer;
      list.Add(mark);
    }
  }
}

}  // namespace game
