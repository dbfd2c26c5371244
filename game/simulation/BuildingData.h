#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/GridSize.h"
#include "game/simulation/SaveStamp.h"

namespace game {

class Tile;

// A factory's building layout: for each tile, the building covering it
// (id and footprint tile number) and the tile's rotation. Once an edit has
// been confirmed it holds every tile, empty ones included. Entries keep
// the order in which they were first stored.
class BuildingData {
 public:
  // ((building id, footprint tile number), rotation)
  using Entry = std::pair<std::pair<int, int>, int>;

  void SetTileBuilding(TileKey pos, std::pair<int, int> building, int rotation);
  // The two that read the grid's live tiles are the layout store's, in
  // game/editing/LayoutStore.cpp.
  void SaveTile(const Tile& tile);
  // Stores every live tile, then saves the game locally.
  void SaveAllTiles();
  // The stored building reference, or (-1, -1) when there is no entry or
  // the building is not in the catalogue.
  std::pair<int, int> GetTileBuilding(TileKey pos) const;
  // The stored rotation, or -1 when there is no entry.
  int GetTileRotation(TileKey pos) const;

  const std::vector<std::pair<TileKey, Entry>>& Tiles() const { return tiles_; }
  std::size_t Count() const { return tiles_.size(); }
  // Changes with every tile stored.
  const SaveStamp& Stamp() const { return stamp_; }

 private:
  const Entry* Find(TileKey pos) const;
  static std::uint64_t KeyOf(TileKey pos);

  std::vector<std::pair<TileKey, Entry>> tiles_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  SaveStamp stamp_;
};

}  // namespace game
