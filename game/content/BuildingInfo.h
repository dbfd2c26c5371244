#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/content/ContentFault.h"

namespace game {

using BuildingRef = std::shared_ptr<const BuildingSO>;

// The building catalogue: every building record, filled from the content
// store on first use. Loading registers the buildings that are unlocked
// from the start with the research effects.
class BuildingInfo {
 public:
  static BuildingRef GetBuildingInfo(int id);  // null if no record has the id
  static const std::vector<BuildingRef>& GetAllBuildings();
  // Crafters that offer the recipe category, in load order.
  static std::vector<BuildingRef> GetBuildingsThatContainCategory(int category);
  // The basic miners (tier 0 or 1) that list the item, in load order.
  static std::vector<BuildingRef> GetCreatorsThatSpawnItem(int id);
  // The building-type code of an id, -1 when it has no record.
  static int GetBuildingTypeOf(int id);

  // Loading only: file the record under its id (a later record with the
  // same id replaces the earlier one) and register it if unlocked.
  static void SetBuilding(const BuildingRef& building);
  // The record files that could not be read when the catalogue loaded.
  static const ContentFaults& GetLoadFaults();
};

// The catalogue's state in the current session.
struct BuildingCatalogue {
  bool loaded = false;
  std::unordered_map<int, BuildingRef> buildings;
  std::vector<BuildingRef> buildingSOs;
  ContentFaults faults;
};

}  // namespace game
