#pragma once
#include <cstdint>
#include <limits>

namespace engine::physics {

// A volume's handle: a small index, handed out again only after the step
// that follows the volume's removal.
using VolumeHandle = std::uint32_t;
inline constexpr VolumeHandle kNoVolume = std::numeric_limits<VolumeHandle>::max();

// What a volume stands for. The game's three come first; any value below
// kLayerCount may be used for more.
enum class Layer : std::uint8_t { Tile = 0, Center = 1, Item = 2 };
inline constexpr int kLayerCount = 32;

using LayerMask = std::uint32_t;
constexpr LayerMask MaskOf(Layer layer) { return LayerMask{1} << static_cast<unsigned>(layer); }
constexpr LayerMask operator|(Layer a, Layer b) { return MaskOf(a) | MaskOf(b); }
constexpr LayerMask operator|(LayerMask a, Layer b) { return a | MaskOf(b); }
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

// An axis-aligned box, half-open: it holds the points with
// minX <= x < maxX and minY <= y < maxY. Two boxes overlap when their
// insides meet; boxes that only touch do not, so an item whose edge lies
// exactly on a tile boundary is in one tile only.
struct Bounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  static constexpr Bounds Around(float centerX, float centerY, float width, float height) {
    return {centerX - width / 2, centerY - height / 2, centerX + width / 2, centerY + height / 2};
  }
  constexpr float Width() const { return maxX - minX; }
  constexpr float Height() const { return maxY - minY; }
  constexpr bool Overlaps(const Bounds& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
};

}  // namespace engine::physics
