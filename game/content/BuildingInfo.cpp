/*
 * Answers questions about the building records of the current session. Every query goes through
 * Catalogue(), which names the folder and the parser to load with, so no separate loading call is
 * needed here. The filtered queries build a new vector each time, while GetAllBuildings refers to
 * the catalogue's own list.
 */
#include "game/content/BuildingInfo.h"

#include <algorithm>

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

BuildingCatalogue& Catalogue() {
  return LoadedCatalogue<BuildingCatalogue>(Session::Current(), RecordFolders::Buildings, ParseBuilding);
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

const BuildingSO* BuildingInfo::GetBuildingInfo(int id) { return Catalogue().Get(id); }

const std::vector<const BuildingSO*>& BuildingInfo::GetAllBuildings() { return Catalogue().buildingSOs; }

std::vector<const BuildingSO*> BuildingInfo::GetBuildingsThatContainCategory(int category) {
  return Catalogue().Where([&](const BuildingSO& building) {
    // As gives null for another kind, so the categories are read from crafters only.
    const auto* crafter = building.As<CrafterSO>();
    return crafter && Contains(crafter->GetCategoryIds(), category);
  });
}

std::vector<const BuildingSO*> BuildingInfo::GetCreatorsThatSpawnItem(int id) {
  return Catalogue().Where([&](const BuildingSO& building) {
    const auto* spawner = building.As<SpawnerSO>();
    return spawner && spawner->IsMiner() && spawner->GetTierNum() <= 1 && Contains(spawner->GetItemIds(), id);
  });
}

// An unknown id gives None, so callers need no null check of their own.
BuildingKind BuildingInfo::GetBuildingTypeOf(int id) {
  const BuildingSO* building = GetBuildingInfo(id);
  return building ? building->GetBuildingType() : BuildingKind::None;
}

void BuildingInfo::SetBuilding(std::unique_ptr<const BuildingSO> building) {
  auto& catalogue = Catalogue();
  // Keep takes ownership first, and File then gets what Keep returns.
  catalogue.File(catalogue.Keep(std::move(building)));
}

const ContentFaults& BuildingInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
