#include "game/scene/WorldDrawing.h"

#include <algorithm>

#include "engine/Clock.h"

#include "game/animation/BeltWorld.h"
#include "game/content/TileSpriteLoader.h"
#include "game/core/Session.h"
#include "game/grid/GhostPictures.h"
#include "game/grid/GridData.h"

namespace game {

engine::SpriteId WorldDrawing::IdOf(engine::SpriteRef sprite) {
  if (sprite == nullptr) return engine::kNoSprite;
  auto [it, added] = ids_.try_emplace(sprite, engine::kNoSprite);
  if (added) it->second = renderer_.SpriteFor(*sprite);
  return it->second;
}

namespace {

// Whether the tile at `pos` carries a mark of the same colour.
bool SameMark(const Tile& tile, TileKey pos) {
  const Tile* other = GridData::GetTile(pos);
  return other != nullptr && other->highlighted && other->highlightName == tile.highlightName;
}

}  // namespace

// The faint fill alone is lost on a picture of the mark's own colour (a red
// smelter marked red): a solid line runs round each marked area as well.
void WorldDrawing::AddMarkEdges(const Tile& tile, engine::DrawList& list) {
  constexpr float kEdge = 0.1f;
  const struct {
    int dx, dy;
  } sides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (auto side : sides) {
    if (SameMark(tile, {tile.pos.first + side.dx, tile.pos.second + side.dy})) continue;
    engine::WorldQuad edge;
    edge.sprite = engine::kNoSprite;
    edge.x = static_cast<float>(tile.pos.first) + side.dx * (0.5f - kEdge / 2);
    edge.y = static_cast<float>(tile.pos.second) + side.dy * (0.5f - kEdge / 2);
    edge.width = side.dx != 0 ? kEdge : 1;
    edge.height = side.dy != 0 ? kEdge : 1;
    edge.tint = tile.highlightColor;
    edge.tint.a = 255;
    edge.layer = kHighlightLayer;
    list.Add(edge);
  }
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
      AddMarkEdges(*tile, list);
    }
  }
  if (BeltWorld* belts = session_ ? BeltsOf(*session_) : nullptr) AddItems(*belts, list);
  AddGhost(list);
}

void WorldDrawing::AddGhost(engine::DrawList& list) {
  const GhostPictures* ghost = session_ ? session_->Find<GhostPictures>() : nullptr;
  if (ghost == nullptr) return;
  for (const GhostPictures::Picture& picture : ghost->pictures) {
    engine::WorldQuad quad;
    quad.sprite = IdOf(picture.sprite);
    quad.x = static_cast<float>(picture.tile.first);
    quad.y = static_cast<float>(picture.tile.second);
    quad.rotationDegrees = picture.rotationDegrees;
    quad.tint.a = kGhostAlpha;
    quad.layer = kGhostLayer;
    list.Add(quad);
  }
}

// Items and their fly-in pictures where they are between the last physics
// step and the next, so that they glide on screens faster than the steps.
void WorldDrawing::AddItems(BeltWorld& belts, engine::DrawList& list) {
  ItemPoolHandler& pool = belts.Pool();
  list.Reserve(list.Size() + pool.ItemsInUse() + pool.PicturesInUse());
  const float fraction = belts.StepFraction();
  engine::WorldQuad quad;
  quad.width = quad.height = kItemPictureSize;
  quad.layer = kItemLayer;
  // Neighbours in the pool are mostly of one kind: one look-up a run.
  engine::SpriteRef last = nullptr;
  engine::SpriteId lastId = engine::kNoSprite;
  pool.ForEachActiveItem([&](const MovableItem& item) {
    if (item.GetSprite() == nullptr) return;  // waiting for its picture
    const WorldPoint at = item.DrawnAt(fraction);
    if (item.GetSprite() != last) {
      last = item.GetSprite();
      lastId = IdOf(last);
    }
    quad.sprite = lastId;
    quad.x = at.x;
    quad.y = at.y;
    list.Add(quad);
  });
  // Pictures in front of the items.
  const double now = belts.Now() + static_cast<double>(fraction) * engine::Clock::kFixedStep;
  pool.ForEachActivePicture([&](const TransferItem& picture) {
    const WorldPoint at = picture.DrawnAt(now, fraction);
    quad.sprite = IdOf(picture.sprite);
    quad.x = at.x;
    quad.y = at.y;
    list.Add(quad);
  });
}

}  // namespace game
