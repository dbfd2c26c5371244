#pragma once
#include <unordered_map>

#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace game {

// Turns the open factory's grid into the renderer's world quads: each
// tile's picture, turned as the tile is, and the highlight over it.
class WorldDrawing {
 public:
  explicit WorldDrawing(engine::Renderer& renderer) : renderer_(renderer) {}
  // Refills `list` for this frame (its memory is kept between frames).
  void Build(engine::DrawList& list);

  static constexpr std::int16_t kFloorLayer = 0;
  static constexpr std::int16_t kTileLayer = 1;
  static constexpr std::int16_t kHighlightLayer = 2;
  // The least opacity an editing mode's highlight is drawn with.
  static constexpr std::uint8_t kShownHighlightAlpha = 100;

 private:
  engine::SpriteId IdOf(engine::SpriteRef sprite);

  engine::Renderer& renderer_;
  // The sprite catalogue's handles live for the run: one look-up each.
  std::unordered_map<engine::SpriteRef, engine::SpriteId> ids_;
};

}  // namespace game
