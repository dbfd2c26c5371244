#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A picture known to the renderer (Renderer::SpriteFor). 0 is no picture:
// the quad is filled with its tint.
using SpriteId = std::uint32_t;
constexpr SpriteId kNoSprite = 0;

// One picture in the world: the grid's tiles, the items on the belts.
// Quads are drawn by layer (lowest first), in the order added within a
// layer.
struct WorldQuad {
  SpriteId sprite = kNoSprite;
  float x = 0, y = 0;               // centre, world units
  float width = 1, height = 1;      // world units
  float rotationDegrees = 0;        // counter-clockwise
  Color tint;
  std::int16_t layer = 0;
};

// What the game hands to the renderer each frame for the world pass. Clear
// keeps the memory, so a steady frame allocates nothing.
class DrawList {
 public:
  void Clear() { quads_.clear(); }
  void Reserve(std::size_t count) { quads_.reserve(count); }
  void Add(const WorldQuad& quad) { quads_.push_back(quad); }
  std::span<const WorldQuad> Quads() const { return quads_; }
  std::size_t Size() const { return quads_.size(); }

 private:
  std::vector<WorldQuad> quads_;
};

}  // namespace engine
