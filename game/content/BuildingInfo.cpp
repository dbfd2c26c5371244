#include "game/content/BuildingInfo.h"

#include <algorithm>

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

BuildingCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<BuildingCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;  // first, so that registration may ask again
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::Buildings,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.buildingSOs.push_back(ParseBuilding(object, name));
                                        });
    for (const auto& building : catalogue.buildingSOs) BuildingInfo::SetBuilding(building);
  }
  return catalogue;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

BuildingRef BuildingInfo::GetBuildingInfo(int id) {
  auto& map = Catalogue().buildings;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<BuildingRef>& BuildingInfo::GetAllBuildings() { return Catalogue().buildingSOs; }

std::vector<BuildingRef> BuildingInfo::GetBuildingsThatContainCategory(int category) {
  std::vector<BuildingRef> found;
  for (const auto& building : GetAllBuildings()) {
    if (building->GetBuildingType() != BuildingType::Crafter) continue;
    const auto& crafter = static_cast<const CrafterSO&>(*building);
    if (Contains(crafter.GetCategoryIds(), category)) found.push_back(building);
  }
  return found;
}

std::vector<BuildingRef> BuildingInfo::GetCreatorsThatSpawnItem(int id) {
  std::vector<BuildingRef> found;
  for (const auto& building : GetAllBuildings()) {
    if (building->GetBuildingType() != BuildingType::Spawner) continue;
    const auto& spawner = static_cast<const SpawnerSO&>(*building);
    if (!spawner.IsMiner() || spawner.GetTierNum() > 1) continue;
    if (Contains(spawner.GetItemIds(), id)) found.push_back(building);
  }
  return found;
}

int BuildingInfo::GetBuildingTypeOf(int id) {
  auto building = GetBuildingInfo(id);
  return building ? building->GetBuildingType() : BuildingType::None;
}

void BuildingInfo::SetBuilding(const BuildingRef& building) {
  Session::Current().Get<BuildingCatalogue>().buildings[building->GetId()] = building;
}

const ContentFaults& BuildingInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
