/*
 * Makes and indexes the nodes of one factory's graph. nodes_ owns them, while a flat array by grid
 * order and a hash map for positions off the grid hold plain pointers to them; AddElement keeps
 * the three in step. The save stamp moves only when a list or the set of nodes really changes.
 */
#include "game/simulation/UpdateData.h"

#include <algorithm>

namespace game {

// offlineVariables is declared first, so it gets the pointer while the graph's other members are
// not yet constructed.
UpdateData::UpdateData(int id) : offlineVariables(this), factoryId(id), onGrid_(gridTileCount, nullptr) {}

std::uint64_t UpdateData::KeyOf(TileKey pos) {
  // Going through 32 unsigned bits keeps a negative second part from spreading its sign over the
  // upper half: (1, -1) becomes 0x00000001FFFFFFFF.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.first)) << 32) |
         static_cast<std::uint32_t>(pos.second);
}

void UpdateData::AddOnce(std::vector<ChainTracker*>& list, ChainTracker* node) {
  if (node == nullptr || std::find(list.begin(), list.end(), node) != list.end()) return;
  list.push_back(node);
  MarkUnsaved();
}

void UpdateData::RemoveFrom(std::vector<ChainTracker*>& list, ChainTracker* node) {
  if (std::erase(list, node) > 0) MarkUnsaved();
}

void UpdateData::MakeMissingNodes() {
  // Only missing positions get a node: a stored graph that covers part of
  // the grid keeps its nodes, their records and their links.
  for (int i = 0; i < gridTileCount; ++i) {
    if (onGrid_[i] == nullptr) AddElement(GridOrderKey(i), factoryId);
  }
}

ChainTracker* UpdateData::FindOffGrid(TileKey pos) const {
  auto it = offGrid_.find(KeyOf(pos));
  return it == offGrid_.end() ? nullptr : it->second;
}

ChainTracker& UpdateData::AddElement(TileKey pos, int nodeFactoryId) {
  if (ChainTracker* existing = FindElement(pos)) return *existing;
  MarkUnsaved();
  nodes_.push_back(std::make_unique<ChainTracker>(pos, nodeFactoryId, this));
  ChainTracker* node = nodes_.back().get();
  // Read after the push, so the first node gets 0 and index is the node's place in nodes_.
  node->index = static_cast<int>(nodes_.size()) - 1;
  if (IsOnGrid(pos)) {
    onGrid_[GridOrderIndex(pos)] = node;
  } else {
    offGrid_[KeyOf(pos)] = node;
  }
  return *node;
}

}  // namespace game
