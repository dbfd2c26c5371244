#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/content/ContentFault.h"
#include "game/content/RecordCatalogue.h"

namespace game {

// The building catalogue: every building record, filled from the content
// store on first use. Loading registers the buildings that are unlocked
// from the start with the research effects.
class BuildingInfo {
 public:
  static const BuildingSO* GetBuildingInfo(int id);  // null if no record has the id
  static const std::vector<const BuildingSO*>& GetAllBuildings();
  // Crafters that offer the recipe category, in load order.
  static std::vector<const BuildingSO*> GetBuildingsThatContainCategory(int category);
  // The basic miners (tier 0 or 1) that list the item, in load order.
  static std::vector<const BuildingSO*> GetCreatorsThatSpawnItem(int id);
  // The kind of the building an id names, None when it has no record.
  static BuildingKind GetBuildingTypeOf(int id);

  // Loading, and definitions made in code: the catalogue takes the record,
  // files it under its id (a later record with the same id replaces the
  // earlier one) and registers it if unlocked.
  static void SetBuilding(std::unique_ptr<const BuildingSO> building);
  // The record files that could not be read when the catalogue loaded.
  static const ContentFaults& GetLoadFaults();
};

// The catalogue's state in the current session.
struct BuildingCatalogue : RecordCatalogue<BuildingSO> {
  const std::unordered_map<int, const BuildingSO*>& buildings = Map();
  const std::vector<const BuildingSO*>& buildingSOs = LoadOrder();
};

}  // namespace game
