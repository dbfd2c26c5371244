#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/GridSize.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/FactoryChainData.h"
#include "game/simulation/SaveStamp.h"

namespace game {

// A factory's production chain graph: one node per grid tile, the lists of
// the nodes that hold spawners (heads), warehouses (tails) and any
// building, and the rate model computed from it. The model and the nodes
// point back at the graph, so a graph never moves once made.
//
// Whatever changes a stored field of the graph, its nodes, their wiring
// records or its model calls MarkUnsaved(): a save keeps its copy of a
// graph whose stamp has not moved.
class UpdateData {
 public:
  explicit UpdateData(int factoryId = 0);
  UpdateData(const UpdateData&) = delete;
  UpdateData& operator=(const UpdateData&) = delete;

  // Makes the missing nodes on first use, in the grid's tile order. Nodes
  // already there (from a save) are kept.
  void Init() {
    if (nodes_.size() < static_cast<std::size_t>(gridTileCount)) MakeMissingNodes();
  }
  ChainTracker* GetElement(TileKey pos) {
    Init();
    return FindElement(pos);
  }
  ChainTracker* GetElement(float x, float y) { return GetElement(ToTileKey(x, y)); }
  // The node at a position without making any (null when absent).
  ChainTracker* FindElement(TileKey pos) const {
    return IsOnGrid(pos) ? onGrid_[GridOrderIndex(pos)] : FindOffGrid(pos);
  }
  // The node at a position, made there (with the given factory id) if absent;
  // a save file restores its nodes through it.
  ChainTracker& AddElement(TileKey pos, int nodeFactoryId);
  std::size_t NodeCount() const { return nodes_.size(); }
  // Nodes in the order they were made.
  const std::vector<std::unique_ptr<ChainTracker>>& AllLinks() const { return nodes_; }

  void AddHead(ChainTracker* node) { AddOnce(heads, node); }
  void AddTail(ChainTracker* node) { AddOnce(tails, node); }
  void AddActiveLink(ChainTracker* node) { AddOnce(allActiveLinks, node); }
  void RemoveHead(ChainTracker* node) { RemoveFrom(heads, node); }
  void RemoveTail(ChainTracker* node) { RemoveFrom(tails, node); }
  void RemoveActiveLink(ChainTracker* node) { RemoveFrom(allActiveLinks, node); }

  void SetChanged() {
    hasChanged = true;
    MarkUnsaved();
  }
  bool HasChanged() const { return hasChanged; }
  void ResolveChange() {
    hasChanged = false;
    MarkUnsaved();
  }

  void MarkUnsaved() { stamp_.Changed(); }
  const SaveStamp& Stamp() const { return stamp_; }
  const std::vector<ChainTracker*>& GetHeads() const { return heads; }
  const std::vector<ChainTracker*>& GetTails() const { return tails; }
  const std::vector<ChainTracker*>& GetActiveLinks() const { return allActiveLinks; }
  FactoryChainData& GetOfflineVariables() { return offlineVariables; }
  const FactoryChainData& GetOfflineVariables() const { return offlineVariables; }
  int GetFactoryId() const { return factoryId; }

  FactoryChainData offlineVariables;
  std::vector<ChainTracker*> heads;
  std::vector<ChainTracker*> tails;
  std::vector<ChainTracker*> allActiveLinks;
  bool hasChanged = false;
  int factoryId;

 private:
  void AddOnce(std::vector<ChainTracker*>& list, ChainTracker* node);
  void RemoveFrom(std::vector<ChainTracker*>& list, ChainTracker* node);
  static std::uint64_t KeyOf(TileKey pos);
  void MakeMissingNodes();
  ChainTracker* FindOffGrid(TileKey pos) const;

  std::vector<std::unique_ptr<ChainTracker>> nodes_;
  std::vector<ChainTracker*> onGrid_;                       // by grid order index
  std::unordered_map<std::uint64_t, ChainTracker*> offGrid_;  // positions a save may hold
  SaveStamp stamp_;
};

}  // namespace game
