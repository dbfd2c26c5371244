#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/content/BuildingInfo.h"
#include "game/core/GridSize.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

class UpdateData;

// One node of a factory's chain graph, one per tile. The node on a
// building's first tile holds the building's wiring record. Links run to
// the nodes it outputs into (dependors) and from the nodes that feed it
// (dependencies), and every link is recorded at both ends. A change of a
// stored field marks the graph unsaved (UpdateData::MarkUnsaved).
class ChainTracker {
 public:
  ChainTracker(TileKey pos, int factoryId, UpdateData* graph);
  ChainTracker(const ChainTracker&) = delete;
  ChainTracker& operator=(const ChainTracker&) = delete;

  bool HasBuilding() const { return data != nullptr; }
  const BuildingSO* GetBuilding() const;
  const BuildingSO* GetDefinition() const;  // GetBuilding, remembered by the wiring record
  BuildingKind GetBuildingType() const;
  bool IsConveyor() const;
  bool IsSplitter() const;
  bool IsCrafter() const { return GetBuildingType() == BuildingKind::Crafter; }
  bool IsSpawner() const { return GetBuildingType() == BuildingKind::Spawner; }
  bool IsWarehouse() const { return GetBuildingType() == BuildingKind::Warehouse; }
  int GetBuildingTier() const;

  BuildingFunctionSaveData* GetData() const { return data.get(); }
  const std::shared_ptr<BuildingFunctionSaveData>& GetDataRef() const { return data; }
  const std::vector<TileKey>& GetDependors() const { return dependors; }
  const std::vector<TileKey>& GetDependencies() const { return dependencies; }
  int GetFactoryId() const { return factoryId; }
  TileKey GetPosition() const { return pos; }
  UpdateData* GetGraph() const { return graph_; }

  void SetChanged();
  void AssignBuilding(int id);
  void RemoveBuilding();
  // Takes `record` in place of its own (a building moved here).
  void SetData(std::shared_ptr<BuildingFunctionSaveData> record, bool moved);
  void BuildingMoved();

  void AddDependor(TileKey p, std::optional<int> distance = std::nullopt);
  void AddDependency(TileKey p, std::optional<int> distance = std::nullopt);
  void RemoveDependor(TileKey p);
  void RemoveDependency(TileKey p);
  void ClearDependors();
  void ClearDependencies();
  void ClearDependorsAndDependencies();

  // The straight line between two tiles in single precision, cut to a
  // whole number: the distance of a link the graph makes by itself.
  static int StraightDistance(TileKey a, TileKey b);

  // Stored fields, in the order of the save file.
  std::vector<TileKey> dependors;
  std::vector<TileKey> dependencies;
  std::shared_ptr<BuildingFunctionSaveData> data;
  bool resolved = false;
  bool changed = false;
  TileKey pos;
  int factoryId;
  int splits = 0;

  // Where the node stands in its graph's list of nodes (not stored).
  int index = -1;

 private:
  ChainTracker* Other(TileKey p) const;
  void MarkUnsaved();
  UpdateData* graph_;
};

}  // namespace game
