#pragma once
#include <cmath>
#include <cstdint>
#include <utility>

namespace game {

// Every factory is a grid of 64 x 64 tiles, x to the right and y upwards.
inline constexpr int gridWidth = 64;
inline constexpr int gridHeight = 64;
inline constexpr int gridTileCount = gridWidth * gridHeight;

// Tile key: the integer form of a tile position, used by every per-tile
// map of a factory.
using TileKey = std::pair<int, int>;
inline constexpr TileKey kNoTile{-1, -1};

inline bool IsOnGrid(TileKey key) {
  return key.first >= 0 && key.first < gridWidth && key.second >= 0 && key.second < gridHeight;
}

// Tiles are made column by column from x = 0, each column from y = 0 up.
inline int GridOrderIndex(TileKey key) { return key.first * gridHeight + key.second; }
inline TileKey GridOrderKey(int index) { return {index / gridHeight, index % gridHeight}; }

// A float tile position made into a key, each coordinate cut toward zero.
inline TileKey ToTileKey(float x, float y) { return {static_cast<int>(x), static_cast<int>(y)}; }

}  // namespace game
