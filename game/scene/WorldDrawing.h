#pragma once
#include <unordered_map>
#include <vector>

#include "game/core/GridSize.h"

#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace game {

class BeltWorld;
class Session;
class Tile;
struct MarkStyle;

// Turns the open factory's grid into the renderer's world quads: each
// tile's picture, turned as the tile is, the items on the belts and their
// fly-in pictures, a paste's pictures see-through where it would go, and
// the highlight over it all with a line round each highlighted area and a
// shape in each marked tile (game/grid/MarkStyle.h).
class WorldDrawing {
 public:
  // Without a session only the grid is drawn.
  explicit WorldDrawing(engine::Renderer& renderer, Session* session = nullptr)
      : renderer_(renderer), session_(session) {}
  // Refills `list` for this frame (its memory is kept between frames).
  void Build(engine::DrawList& list);

  static constexpr std::int16_t kFloorLayer = 0;
  static constexpr std::int16_t kTileLayer = 1;
  static constexpr std::int16_t kItemLayer = 2;  // items, then their pictures
  // The item pictures leave a margin of about a sixth round what they
  // show (for the menus): drawn this big, what shows is an item's size,
  // 0.3 of a tile, the spacing of items on a belt.
  static constexpr float kItemPictureSize = 0.42f;
  // Over the items and under the marks, so that a paste's see-through
  // pictures take the green or red of the tiles they would cover.
  static constexpr std::int16_t kGhostLayer = 3;
  // How opaque those pictures are: the building under one still shows.
  static constexpr std::uint8_t kGhostAlpha = 150;
  static constexpr std::int16_t kHighlightLayer = 4;

 private:
  engine::SpriteId IdOf(engine::SpriteRef sprite);
  static void AddMarkEdges(const Tile& tile, const MarkStyle& style, engine::DrawList& list);
  static void AddMarkShape(const Tile& tile, const MarkStyle& style, engine::DrawList& list);
  static void AddMarkShapeAt(float cx, float cy, float size, const MarkStyle& style, engine::DrawList& list);
  void AddItems(BeltWorld& belts, engine::DrawList& list);
  void AddGhost(engine::DrawList& list);
  void AddLimitMarks(bool highContrast, engine::DrawList& list);
  void AddLimitTile(const Tile& tile, const MarkStyle& style, engine::DrawList& list);

  engine::Renderer& renderer_;
  Session* session_;
  // The sprite catalogue's handles live for the run: one look-up each.
  std::unordered_map<engine::SpriteRef, engine::SpriteId> ids_;
  std::vector<TileKey> marked_;      // this frame's limit marks, kept to spare allocations
  std::vector<Tile*> footprint_;     // the tiles of the building being marked
};

}  // namespace game
