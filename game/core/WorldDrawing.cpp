/*
 * Rebuilds the draw list from the grid's tiles, with one quad per tile and a second, tinted one
 * for each highlighted tile. The renderer is asked once per sprite reference; ids_ answers from
 * then on.
 */
#include "game/core/WorldDrawing.h"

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
  // Two quads a tile is the upper bound: 100 tiles, all highlighted, add 200.
  list.Reserve(tiles.size() * 2);
  for (const Tile* tile : tiles) {
    engine::WorldQuad quad;
    quad.sprite = IdOf(tile->sprite);
    quad.x = static_cast<float>(tile->pos.first);
    quad.y = static_cast<float>(tile->pos.second);
    quad.rotationDegrees = tile->drawnRotationDegrees;
    quad.layer = kTileLayer;
    list.Add(quad);
    if (tile->highlighted) {
      engine::WorldQuad mark = quad;
      mark.sprite = engine::kNoSprite;
      mark.rotationDegrees = 0;
      mark.tint = tile->highlightColor;
      mark.layer = kHighlightLayer;
      list.Add(mark);
    }
  }
}

}  // namespace game
