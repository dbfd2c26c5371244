#pragma once
#include <cstddef>
#include <vector>

namespace game {

class BuildingVisualData;

// The open factory's animated records by kind, each list in the order the
// records joined it; the frame step walks them. The records belong to
// their tiles: a tile takes its record off its list before it lets it go.
// Power plants, and conveyors of a tier other than 1 to 3, are in no list.
class VisualDataHandler {
 public:
  using List = std::vector<BuildingVisualData*>;

  static void AddConveyor(BuildingVisualData* record, int tier);
  static void RemoveConveyor(BuildingVisualData* record, int tier);
  static void AddSplitter(BuildingVisualData* record);
  static void RemoveSplitter(BuildingVisualData* record);
  static void AddSpawner(BuildingVisualData* record);
  static void RemoveSpawner(BuildingVisualData* record);
  static void AddCrafter(BuildingVisualData* record);
  static void RemoveCrafter(BuildingVisualData* record);
  static void AddWarehouse(BuildingVisualData* record);
  static void RemoveWarehouse(BuildingVisualData* record);

  // The tier 1, 2 or 3 list; null for another tier.
  static List* GetConveyors(int tier) { return GetConveyorTierList(tier); }
  static List* GetConveyorTierList(int tier);
  static List& GetSplitters();
  static List& GetSpawners();
  static List& GetCrafters();
  static List& GetWarehouses();
  // Records in every list together.
  static std::size_t Count();

  // Empties every list: another factory's layout is about to be loaded.
  static void NewFactory();
};

}  // namespace game
