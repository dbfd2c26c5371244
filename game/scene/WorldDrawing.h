#pragma once
#include <unordered_map>

#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace game {

class Tile;

// Turns the open factory's grid into the renderer's world quads: each
// tile's picture, turned as the tile is, and the highlight over it with a
// line round each highlighted area.
class WorldDrawing {
 public:
  explicit WorldDrawing(engine::Renderer& renderer) : renderer_(renderer) {}
  // Refills `list` for this frame (its memory is kept between frames).
  void Build(engine::DrawList& list);

  static constexpr std::int16_t kFloorLayer = 0;
  static constexpr std::int16_t kTileLayer = 1;
  static constexpr std::int16_t kHighlightLayer = 2;
  // The least opacity an editing mode's highlight is drawn with: enough to
  // read a mark over any picture, with its edge line, while the building
  // still shows through.
  static constexpr std::uint8_t kShownHighlightAlpha = 70;

 private:
  engine::SpriteId IdOf(engine::SpriteRef sprite);
  static void AddMarkEdges(const Tile& tile, engine::DrawList& list);

  engine::Renderer& renderer_;
  // The sprite catalogue's handles live for the run: one look-up each.
  std::unordered_map<engine::SpriteRef, engine::SpriteId> ids_;
};

}  // namespace game
