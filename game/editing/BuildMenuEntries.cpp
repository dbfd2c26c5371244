#include "game/editing/BuildMenuEntries.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"

namespace game {

namespace {

int TierOf(int id) {
  const BuildingSO* building = BuildingInfo::GetBuildingInfo(id);
  return building ? building->GetTierNum() : 0;
}

// Puts the id before the first id of a higher tier, so the family stays in
// tier order and equal tiers keep the order they were listed in.
void AddAtTierPosition(FamilyEntry& entry, int id) {
  const int tier = TierOf(id);
  auto higher = std::find_if(entry.ids.begin(), entry.ids.end(), [tier](int other) { return TierOf(other) > tier; });
  entry.ids.insert(higher, id);
}

}  // namespace

int GetTierIndex(const FamilyEntries& entries, const std::string& name) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].baseName == name) return static_cast<int>(i);
  }
  return -1;
}

FamilyEntries MakeFamilyEntries(const std::vector<int>& buildingsInCategory) {
  FamilyEntries entries;
  for (int id : buildingsInCategory) {
    const BuildingSO* building = BuildingInfo::GetBuildingInfo(id);
    if (building == nullptr) continue;
    const int family = building->GetTierNum() == 0 ? -1 : GetTierIndex(entries, building->GetBuildingName());
    // A tier-0 building never joins an entry: it has no tiers to cycle.
    if (family >= 0) {
      AddAtTierPosition(entries[family], id);
    } else {
      entries.push_back({building->GetBuildingName(), {id}});
    }
  }
  return entries;
}

int GetHighestUnlockedTierIndex(const FamilyEntry& entry) {
  if (entry.ids.size() < 2) return 0;
  int leading = 0;
  for (int id : entry.ids) {
    const BuildingSO* building = BuildingInfo::GetBuildingInfo(id);
    if (building == nullptr || !building->IsUnlocked()) break;
    ++leading;
  }
  return leading <= 1 ? 0 : leading - 1;
}

int NextTierPosition(const FamilyEntry& entry, int tier) {
  const int next = tier + 1;
  return next >= static_cast<int>(entry.ids.size()) || next < 0 ? 0 : next;
}

}  // namespace game
