#pragma once
#include "game/simulation/FactoryChainData.h"

namespace game {

// A factory's production chain graph: one node per tile, the links between
// them and the rate model computed from them. The model points back at the
// graph, so a graph never moves once made.
class UpdateData {
 public:
  explicit UpdateData(int factoryId = 0) : offlineVariables(this), factoryId(factoryId) {}
  UpdateData(const UpdateData&) = delete;
  UpdateData& operator=(const UpdateData&) = delete;

  int GetFactoryId() const { return factoryId; }
  FactoryChainData& GetOfflineVariables() { return offlineVariables; }
  bool HasChanged() const { return hasChanged; }
  void SetChanged() { hasChanged = true; }
  void ResolveChange() { hasChanged = false; }

  FactoryChainData offlineVariables;
  bool hasChanged = false;
  int factoryId;
};

}  // namespace game
