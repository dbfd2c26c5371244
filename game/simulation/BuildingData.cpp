/*
 * Stores the layout as a list in first-stored order, with a hash index from packed tile key to
 * list position. Entries are overwritten in place and not removed here, which keeps the indexed
 * positions valid.
 */
#include "game/simulation/BuildingData.h"

#include "game/content/BuildingInfo.h"

namespace game {

std::uint64_t BuildingData::KeyOf(TileKey pos) {
  // The casts to 32 bits stop a negative second coordinate from sign-extending over the first: (1,
  // -1) packs as 0x00000001FFFFFFFF.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.first)) << 32) |
         static_cast<std::uint32_t>(pos.second);
}

void BuildingData::SetTileBuilding(TileKey pos, std::pair<int, int> building, int rotation) {
  stamp_.Changed();
  Entry entry{building, rotation};
  // The size before the append is the new entry's position.
  auto [it, added] = index_.try_emplace(KeyOf(pos), tiles_.size());
  if (added) {
    tiles_.emplace_back(pos, entry);
  } else {
    tiles_[it->second].second = entry;
  }
}

const BuildingData::Entry* BuildingData::Find(TileKey pos) const {
  auto it = index_.find(KeyOf(pos));
  return it == index_.end() ? nullptr : &tiles_[it->second].second;
}

std::pair<int, int> BuildingData::GetTileBuilding(TileKey pos) const {
  const Entry* entry = Find(pos);
  if (entry == nullptr || !BuildingInfo::GetBuildingInfo(entry->first.first)) return {-1, -1};
  return entry->first;
}

int BuildingData::GetTileRotation(TileKey pos) const {
  const Entry* entry = Find(pos);
  return entry ? entry->second : -1;
}

}  // namespace game
