#include "game/scene/WorldDrawing.h"

#include <algorithm>

#include "engine/Clock.h"

#include "game/animation/BeltWorld.h"
#include "game/core/Session.h"
#include "game/content/TileSpriteLoader.h"
#include "game/editing/BottleneckView.h"
#include "game/editing/GridEdits.h"
#include "game/grid/GhostPictures.h"
#include "game/grid/GridData.h"
#include "game/grid/MarkStyle.h"
#include "game/services/GameSettings.h"
#include "game/simulation/EditingFlag.h"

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
void WorldDrawing::AddMarkEdges(const Tile& tile, const MarkStyle& style, engine::DrawList& list) {
  const float edgeWidth = style.edgeWidth;
  const struct {
    int dx, dy;
  } sides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (auto side : sides) {
    if (SameMark(tile, {tile.pos.first + side.dx, tile.pos.second + side.dy})) continue;
    engine::WorldQuad edge;
    edge.sprite = engine::kNoSprite;
    edge.x = static_cast<float>(tile.pos.first) + side.dx * (0.5f - edgeWidth / 2);
    edge.y = static_cast<float>(tile.pos.second) + side.dy * (0.5f - edgeWidth / 2);
    edge.width = side.dx != 0 ? edgeWidth : 1;
    edge.height = side.dy != 0 ? edgeWidth : 1;
    edge.tint = style.edge;
    edge.layer = kHighlightLayer;
    list.Add(edge);
  }
}

namespace {

struct Bar {
  float x, y, length, rotationDegrees;
};

// The bars of a mark's shape, centred on (0, 0), for a shape `size` tile
// widths across.
int BarsOf(MarkShape shape, float size, Bar (&bars)[4]) {
  const float half = size / 2;
  switch (shape) {
    case MarkShape::Plus:
      bars[0] = {0, 0, size, 0};
      bars[1] = {0, 0, size, 90};
      return 2;
    case MarkShape::Cross:
      bars[0] = {0, 0, size * 1.1f, 45};
      bars[1] = {0, 0, size * 1.1f, -45};
      return 2;
    case MarkShape::Ring:
      // The rows run on over the columns' ends, closing the corners.
      bars[0] = {0, half, size * 1.22f, 0};
      bars[1] = {0, -half, size * 1.22f, 0};
      bars[2] = {half, 0, size, 90};
      bars[3] = {-half, 0, size, 90};
      return 4;
    case MarkShape::Stripes: {
      // Three parallel bars rising to the right, each as long as the
      // shape's square lets it be.
      constexpr float kRoot2 = 1.41421356f;
      const float gap = size * 0.36f;
      bars[0] = {0, 0, size * kRoot2 * 0.9f, 45};
      bars[1] = {-gap / kRoot2, gap / kRoot2, (size - gap * kRoot2) * kRoot2 * 0.9f, 45};
      bars[2] = {gap / kRoot2, -gap / kRoot2, (size - gap * kRoot2) * kRoot2 * 0.9f, 45};
      return 3;
    }
    case MarkShape::Bang:
      // A bar over a dot: "look here".
      bars[0] = {0, size * 0.14f, size * 0.7f, 90};
      bars[1] = {0, -half + size * 0.11f, size * 0.22f, 0};
      return 2;
    case MarkShape::None: return 0;
  }
  return 0;
}

}  // namespace

// The shape in the middle of a marked tile, so that marks differ by more
// than their colour. A tile with a wiring label shows the label in its
// upper half: the shape then sits smaller in the lower half.
void WorldDrawing::AddMarkShape(const Tile& tile, const MarkStyle& style, engine::DrawList& list) {
  const bool labelled = tile.IsLabelShown();
  AddMarkShapeAt(static_cast<float>(tile.pos.first), static_cast<float>(tile.pos.second) - (labelled ? 0.22f : 0),
                 labelled ? 0.3f : 0.42f, style, list);
}

void WorldDrawing::AddMarkShapeAt(float cx, float cy, float size, const MarkStyle& style, engine::DrawList& list) {
  Bar bars[4];
  const int count = BarsOf(style.shape, size, bars);
  if (count == 0) return;
  const float thickness = size * 0.22f, outline = size * 0.09f;
  // The outlines first, so that crossing bars' inks stay whole.
  for (int pass = 0; pass < 2; ++pass) {
    const float grow = pass == 0 ? outline : 0;
    for (int i = 0; i < count; ++i) {
      engine::WorldQuad bar;
      bar.sprite = engine::kNoSprite;
      bar.x = cx + bars[i].x;
      bar.y = cy + bars[i].y;
      bar.width = bars[i].length + 2 * grow;
      bar.height = thickness + 2 * grow;
      bar.rotationDegrees = bars[i].rotationDegrees;
      bar.tint = pass == 0 ? style.outline : style.ink;
      bar.layer = kHighlightLayer;
      list.Add(bar);
    }
  }
}

void WorldDrawing::Build(engine::DrawList& list) {
  list.Clear();
  const auto& tiles = GridData::GetAllTiles();
  list.Reserve(tiles.size() * 3);
  const engine::SpriteId blank1 = IdOf(TileSpriteLoader::GetBlankTileColor1());
  const engine::SpriteId blank2 = IdOf(TileSpriteLoader::GetBlankTileColor2());
  const bool highContrast = session_ != nullptr && session_->Get<GameSettings>().highContrast;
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
      const MarkStyle style = MarkStyleFor(tile->highlightName, highContrast);
      engine::WorldQuad mark = quad;
      mark.sprite = engine::kNoSprite;
      mark.rotationDegrees = 0;
      mark.tint = style.fill;
      mark.layer = kHighlightLayer;
      list.Add(mark);
      AddMarkEdges(*tile, style, list);
      AddMarkShape(*tile, style, list);
    }
  }
  if (BeltWorld* belts = session_ ? BeltsOf(*session_) : nullptr) AddItems(*belts, list);
  AddGhost(list);
  AddLimitMarks(highContrast, list);
}

// The bottleneck view's marks, while the player has them on and no editing
// mode has the grid's highlight: each building that holds a stream back is
// marked over its whole footprint, its shape in the footprint's middle.
void WorldDrawing::AddLimitMarks(bool highContrast, engine::DrawList& list) {
  if (session_ == nullptr || session_->Get<EditingFlag>().isEditing) return;
  BottleneckView& view = BottleneckView::Of(*session_);
  if (!view.marksShown) return;
  const MarkStyle style = MarkStyleFor("Limit", highContrast);
  marked_.clear();
  for (const StreamLimit& stream : view.Streams(*session_)) {
    if (!IsBottleneck(stream.limit)) continue;
    if (std::find(marked_.begin(), marked_.end(), stream.limit.tile) != marked_.end()) continue;
    marked_.push_back(stream.limit.tile);
    const Tile* first = GridData::GetTile(stream.limit.tile);
    if (first == nullptr || first->buildingId.IsEmpty()) continue;
    footprint_ = GridEdits::TilesOf(*first);
    float cx = 0, cy = 0;
    int counted = 0;
    for (const Tile* tile : footprint_) {
      if (tile == nullptr) continue;
      AddLimitTile(*tile, style, list);
      cx += static_cast<float>(tile->pos.first);
      cy += static_cast<float>(tile->pos.second);
      ++counted;
    }
    if (counted == 0) continue;
    // A larger building's shape grows with it, to be seen over its picture.
    const float size = counted == 1 ? 0.42f : 0.6f;
    AddMarkShapeAt(cx / static_cast<float>(counted), cy / static_cast<float>(counted), size, style, list);
  }
}

// One tile of a limit mark: the fill, and the edge on each side that does
// not border another tile of the same building.
void WorldDrawing::AddLimitTile(const Tile& tile, const MarkStyle& style, engine::DrawList& list) {
  engine::WorldQuad fill;
  fill.sprite = engine::kNoSprite;
  fill.x = static_cast<float>(tile.pos.first);
  fill.y = static_cast<float>(tile.pos.second);
  fill.tint = style.fill;
  fill.layer = kHighlightLayer;
  list.Add(fill);
  for (int side = 0; side < 4; ++side) {
    const int dx = side == 1 ? 1 : side == 3 ? -1 : 0, dy = side == 0 ? 1 : side == 2 ? -1 : 0;
    const TileKey next{tile.pos.first + dx, tile.pos.second + dy};
    const bool inside = std::any_of(footprint_.begin(), footprint_.end(),
                                    [&](const Tile* t) { return t != nullptr && t->pos == next; });
    if (inside) continue;
    engine::WorldQuad edge = fill;
    edge.x += dx * (0.5f - style.edgeWidth / 2);
    edge.y += dy * (0.5f - style.edgeWidth / 2);
    edge.width = dx != 0 ? style.edgeWidth : 1;
    edge.height = dy != 0 ? style.edgeWidth : 1;
    edge.tint = style.edge;
    list.Add(edge);
  }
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
