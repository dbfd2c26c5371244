/*
 * Keeps the links between tiles of a factory's chain graph the same at both ends and passes them
 * on to the wiring records. A node finds its neighbours by tile through the graph, so a link is a
 * pair of positions rather than pointers. Adding or removing a link edits the node's own list
 * first, then its record, then calls the opposite method on the neighbour, which calls back once
 * and stops. Placing or removing a building also enters the node in the graph's head, tail and
 * active lists or takes it out.
 */
#include "game/simulation/ChainTracker.h"

#include <algorithm>
#include <cmath>

#include "game/simulation/UpdateData.h"

namespace game {

namespace {
bool Contains(const std::vector<TileKey>& list, TileKey p) { return std::find(list.begin(), list.end(), p) != list.end(); }
}  // namespace

ChainTracker::ChainTracker(TileKey position, int id, UpdateData* graph) : pos(position), factoryId(id), graph_(graph) {}

const BuildingSO* ChainTracker::GetBuilding() const { return data ? BuildingInfo::GetBuildingInfo(data->buildingId) : nullptr; }

const BuildingSO* ChainTracker::GetDefinition() const { return data ? data->GetDefinition() : nullptr; }

BuildingKind ChainTracker::GetBuildingType() const {
  const BuildingSO* def = GetDefinition();
  return def ? def->GetBuildingType() : BuildingKind::None;
}

bool ChainTracker::IsConveyor() const { return data != nullptr && GetBuildingType() == BuildingKind::Conveyor; }

bool ChainTracker::IsSplitter() const {
  const BuildingSO* def = GetDefinition();
  return def != nullptr && def->IsSplitter();
}

int ChainTracker::GetBuildingTier() const {
  const BuildingSO* def = GetDefinition();
  return def ? def->GetTierNum() : 0;
}

ChainTracker* ChainTracker::Other(TileKey p) const { return graph_ ? graph_->GetElement(p) : nullptr; }

void ChainTracker::SetChanged() {
  changed = true;
  if (graph_) graph_->SetChanged();
}

void ChainTracker::MarkUnsaved() {
  if (graph_) graph_->MarkUnsaved();
}

int ChainTracker::StraightDistance(TileKey a, TileKey b) {
  float dx = static_cast<float>(b.first - a.first);
  float dy = static_cast<float>(b.second - a.second);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// A node that already has a record hands it the new id and stops; the lists below are joined with
// a new record only.
void ChainTracker::AssignBuilding(int id) {
  if (data) {
    data->SetBuildingID(id);
    return;
  }
  data = std::make_shared<BuildingFunctionSaveData>(id, pos, this);
  SetChanged();
  BuildingKind type = GetBuildingType();
  if (graph_) {
    if (type == BuildingKind::Warehouse) graph_->AddTail(this);
    if (type == BuildingKind::Spawner) graph_->AddHead(this);
    graph_->AddActiveLink(this);
  }
}

// The type is read and the power given back while the record is still held, since both come from
// it. The record is shared and may outlive this hold, so its pointer to the node is cleared before
// it is let go.
void ChainTracker::RemoveBuilding() {
  ClearDependorsAndDependencies();
  BuildingKind type = GetBuildingType();
  if (graph_) {
    if (type == BuildingKind::Warehouse) graph_->RemoveTail(this);
    if (type == BuildingKind::Spawner) graph_->RemoveHead(this);
    graph_->RemoveActiveLink(this);
  }
  if (data) data->RemoveFromFactoryPower(data->GetPowerConsumption());
  if (data) data->node = nullptr;
  data = nullptr;
  SetChanged();
}

void ChainTracker::SetData(std::shared_ptr<BuildingFunctionSaveData> record, bool moved) {
  if (data && data != record) data->node = nullptr;
  data = std::move(record);
  if (data) data->node = this;
  if (moved) BuildingMoved();
  SetChanged();
}

void ChainTracker::BuildingMoved() {
  if (!data) return;
  data->ClearInputTiles();
  data->RemoveOutputTile();
  data->SetLinkPos(pos);
}

// The list check ends the mutual calls: the neighbour's call back finds the tile already listed
// and returns. The neighbour gets no distance and measures the straight line itself. For example,
// (0,0) to (3,2) is the root of 13, about 3.6, and counts as 3.
void ChainTracker::AddDependor(TileKey p, std::optional<int> distance) {
  if (Contains(dependors, p)) return;
  dependors.push_back(p);
  SetChanged();
  if (data && !data->IsConveyor()) data->SetOutputTileFromElement(p, distance.value_or(StraightDistance(pos, p)));
  if (ChainTracker* other = Other(p)) other->AddDependency(pos);
}

void ChainTracker::AddDependency(TileKey p, std::optional<int> distance) {
  if (Contains(dependencies, p)) return;
  dependencies.push_back(p);
  SetChanged();
  if (data && !data->IsConveyor()) data->AddInputTileFromElement(p, distance.value_or(StraightDistance(pos, p)));
  if (ChainTracker* other = Other(p)) other->AddDependor(pos);
}

void ChainTracker::RemoveDependor(TileKey p) {
  auto it = std::find(dependors.begin(), dependors.end(), p);
  if (it == dependors.end()) return;
  dependors.erase(it);
  SetChanged();
  if (data) data->RemoveInputOrOutput(p);
  if (ChainTracker* other = Other(p)) other->RemoveDependency(pos);
}

void ChainTracker::RemoveDependency(TileKey p) {
  auto it = std::find(dependencies.begin(), dependencies.end(), p);
  if (it == dependencies.end()) return;
  dependencies.erase(it);
  SetChanged();
  if (data) data->RemoveInputOrOutput(p);
  if (ChainTracker* other = Other(p)) other->RemoveDependor(pos);
}

// Walks a copy because each neighbour calls back and erases its entry from the real list. The
// final clear drops entries whose tile has no node to call back.
void ChainTracker::ClearDependors() {
  const std::vector<TileKey> copy = dependors;
  for (TileKey p : copy) {
    if (ChainTracker* other = Other(p)) other->RemoveDependency(pos);
  }
  dependors.clear();
  MarkUnsaved();
}

void ChainTracker::ClearDependencies() {
  const std::vector<TileKey> copy = dependencies;
  for (TileKey p : copy) {
    if (ChainTracker* other = Other(p)) other->RemoveDependor(pos);
  }
  dependencies.clear();
  MarkUnsaved();
}

void ChainTracker::ClearDependorsAndDependencies() {
  if (!data) return;
  data->ClearInputTiles();
  data->RemoveOutputTile();
  ClearDependencies();
  ClearDependors();
}

}  // namespace game
