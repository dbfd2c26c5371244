#include "game/editing/EditSnapshot.h"

#include <algorithm>
#include <set>

#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"

namespace game {

namespace {

FactoryData* OpenFactory() { return FactoryManager::GetOpenFactoryData(); }

// Puts a list back in its old order when it holds the same entries.
template <typename T>
bool Reorder(std::vector<T>& now, const std::vector<T>& before) {
  if (now == before || !std::is_permutation(now.begin(), now.end(), before.begin(), before.end())) return false;
  now = before;
  return true;
}

}  // namespace

EditSnapshot EditSnapshot::Take(const std::vector<TileKey>& tiles) {
  EditSnapshot snapshot;
  FactoryData* factory = OpenFactory();
  if (factory == nullptr) return snapshot;
  snapshot.factoryId_ = factory->id;
  snapshot.power_ = factory->power;
  std::set<TileKey> keys;
  for (TileKey t : tiles) {
    for (TileKey k : {t, TileKey{t.first + 1, t.second}, TileKey{t.first - 1, t.second}, TileKey{t.first, t.second + 1},
                      TileKey{t.first, t.second - 1}}) {
      if (IsOnGrid(k)) keys.insert(k);
    }
    // Wires run up to three tiles: take in whatever this tile is linked to.
    if (const ChainTracker* node = BuildingFunction::GetChainElement(t)) {
      keys.insert(node->GetDependors().begin(), node->GetDependors().end());
      keys.insert(node->GetDependencies().begin(), node->GetDependencies().end());
    }
  }
  for (TileKey k : keys) {
    const ChainTracker* node = BuildingFunction::GetChainElement(k);
    if (node == nullptr) continue;
    Node n;
    n.pos = k;
    n.dependors = node->GetDependors();
    n.dependencies = node->GetDependencies();
    if (const BuildingFunctionSaveData* record = node->GetData()) {
      n.hasRecord = true;
      n.buildingId = record->buildingId;
      n.saveId = record->saveId;
      n.inputs = record->inputTiles;
      n.inputLengths = record->powerForInputs;
      n.output = record->outputTile;
      n.outputLength = record->powerForOutput;
    }
    snapshot.nodes_.push_back(std::move(n));
  }
  return snapshot;
}

void EditSnapshot::Restore(Session& session) const {
  FactoryData* factory = OpenFactory();
  if (factory == nullptr || factory->id != factoryId_) return;
  // The wires first: each is made from the building's end with its length,
  // as the inspector makes them.
  for (const Node& n : nodes_) {
    ChainTracker* node = BuildingFunction::GetChainElement(n.pos);
    BuildingFunctionSaveData* record = node ? node->GetData() : nullptr;
    if (!n.hasRecord || record == nullptr || record->buildingId != n.buildingId) continue;
    if (record->saveId != n.saveId) record->SetSaveId(n.saveId);
    if (record->IsConveyor()) continue;
    auto standing = [](TileKey p) {
      const ChainTracker* other = BuildingFunction::GetChainElement(p);
      return other != nullptr && other->HasBuilding();
    };
    for (std::size_t i = 0; i < n.inputs.size() && i < n.inputLengths.size(); ++i) {
      const TileKey in = n.inputs[i];
      if (!standing(in)) continue;
      // A wire the edit remeasured is made again with its old length.
      if (record->IsInputTile(in) && record->GetPowerConsumptionForPos(in) != n.inputLengths[i]) record->RemoveInputTile(in);
      if (!record->IsInputTile(in)) record->AddInputTile(in, n.inputLengths[i]);
    }
    const bool outputDiffers = record->outputTile != n.output || record->powerForOutput != n.outputLength;
    if (n.output != kNoTile && outputDiffers && standing(n.output)) {
      if (record->outputTile != kNoTile) record->RemoveOutputTile();
      record->SetOutputTile(n.output, n.outputLength);
    }
  }
  // Then the order the links were made in, which a splitter hands out by.
  for (const Node& n : nodes_) {
    ChainTracker* node = BuildingFunction::GetChainElement(n.pos);
    if (node == nullptr) continue;
    bool changed = Reorder(node->dependors, n.dependors);
    changed = Reorder(node->dependencies, n.dependencies) || changed;
    if (BuildingFunctionSaveData* record = node->GetData(); record && n.hasRecord && record->buildingId == n.buildingId) {
      std::vector<std::pair<TileKey, int>> now, before;
      for (std::size_t i = 0; i < record->inputTiles.size() && i < record->powerForInputs.size(); ++i) {
        now.emplace_back(record->inputTiles[i], record->powerForInputs[i]);
      }
      for (std::size_t i = 0; i < n.inputs.size() && i < n.inputLengths.size(); ++i) {
        before.emplace_back(n.inputs[i], n.inputLengths[i]);
      }
      if (Reorder(now, before)) {
        record->inputTiles = n.inputs;
        record->powerForInputs = n.inputLengths;
        changed = true;
      }
    }
    if (changed) node->SetChanged();
  }
  // The figure the same charges give, to the last bit: adding and taking
  // away the same costs in another order may round differently.
  const double drift = power_ - factory->power;
  if (drift != 0) {
    factory->power = power_;
    ApplyFactoryPowerChange(session, drift, factory->id);
  }
}

}  // namespace game
