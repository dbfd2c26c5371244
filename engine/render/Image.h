#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace engine {

// RGBA pixels, 8 bits per channel, rows top to bottom, colour premultiplied
// by alpha (what the renderer blends with).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// PNG (or any format stb_image reads) to a premultiplied image; pixels
// stored premultiplied already (the packed picture sheets) are kept as they are.
enum class StoredAlpha { Straight, Premultiplied };
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, StoredAlpha stored = StoredAlpha::Straight);
void Premultiply(Image& image);
// Box-filtered copy whose longer side is at most maxSide (a copy as is when
// it already fits).
Image ShrinkToFit(const Image& image, int maxSide);

// Pictures drawn in code: the renderer's plain fill, and the stand-ins
// drawn where a content picture is missing.
// Rounded: a rounded square whose corners take kRoundedCorner of its side,
// drawn nine-sliced so any box gets the same corners.
enum class BuiltinShape { Solid, Disc, Star, Bolt, Arrow, Missing, Rounded };
constexpr float kRoundedCorner = 0.375f;
Image MakeBuiltin(BuiltinShape shape, int size, Color color = {});

}  // namespace engine
