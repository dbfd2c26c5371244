/*
 * Keeps one building's wiring record and moves its factory's power total as links come and go.
 * SetOutputTile, AddInputTile and RemoveInputTile pass the request to the chain-graph node, while
 * the FromElement methods and RemoveInputOrOutput change the record itself. The fields
 * powerForOutput and powerForInputs hold link lengths, which LinkCost turns into power. Power
 * changes all pass through AddToFactoryPower, and changes to the record mark the graph unsaved.
 */
#include "game/simulation/BuildingFunctionSaveData.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/UpdateData.h"

namespace game {

// The node must already belong to a graph for the building's own power to be charged here;
// otherwise AddToFactoryPower drops the amount.
BuildingFunctionSaveData::BuildingFunctionSaveData(int id, TileKey pos, ChainTracker* owner)
    : buildingId(id), linkPos(pos), node(owner) {
  if (const BuildingSO* def = BuildingInfo::GetBuildingInfo(buildingId)) AddToFactoryPower(def->GetPower());
}

double BuildingFunctionSaveData::LinkCost(int distance) {
  // Clamping keeps the -1 that stands for other lengths out of the totals: a link of 7 is priced
  // as 3, and one of 0 as 1.
  if (distance > 3) distance = 3;
  if (distance < 1) distance = 1;
  return static_cast<double>(BalanceVariables::GetTileAwayPower(distance));
}

const BuildingSO* BuildingFunctionSaveData::GetDefinition() const {
  // The look-up is repeated when buildingId differs from the cached id, so the id can change
  // without clearing the cache. The flag lets a null result be cached as well.
  if (!definitionKnown_ || definitionId_ != buildingId) {
    definition_ = BuildingInfo::GetBuildingInfo(buildingId);  // the catalogue keeps it for the run
    definitionId_ = buildingId;
    definitionKnown_ = true;
  }
  return definition_;
}

bool BuildingFunctionSaveData::IsConveyor() const {
  const BuildingSO* def = GetDefinition();
  return def != nullptr && def->GetBuildingType() == BuildingKind::Conveyor;
}

bool BuildingFunctionSaveData::ChargesPower() const { return !IsConveyor(); }

void BuildingFunctionSaveData::AddToFactoryPower(double amount) {
  // Without a graph there is no factory to charge, and conveyors are not charged at all, so the
  // amount is dropped.
  if (!ChargesPower() || node == nullptr || node->GetGraph() == nullptr) return;
  int factoryId = node->GetGraph()->GetFactoryId();
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  auto it = data->factories.find(factoryId);
  if (it == data->factories.end()) return;
  // The factory's own total and the session's power figures receive the same signed amount;
  // changing one without the other would let them drift apart.
  it->second.power += amount;
  ApplyFactoryPowerChange(Session::Current(), amount, factoryId);
}

void BuildingFunctionSaveData::RemoveFromFactoryPower(double amount) { AddToFactoryPower(-amount); }

void BuildingFunctionSaveData::MarkUnsaved() {
  if (node != nullptr && node->GetGraph() != nullptr) {
    node->GetGraph()->MarkUnsaved();
  } else {
    // Which graph still holds a record without its node is not known here.
    SaveStamp::ForgetAll();
  }
}

void BuildingFunctionSaveData::SetSaveId(int id) {
  if (node) node->SetChanged();
  saveId = id;
  MarkUnsaved();
}

void BuildingFunctionSaveData::SetBuildingID(int id) {
  buildingId = id;
  MarkUnsaved();
}

void BuildingFunctionSaveData::SetLinkPos(TileKey pos) {
  linkPos = pos;
  MarkUnsaved();
  // Takes off the building's own power and charges the full consumption, so the net change is the
  // link costs. With own power 10, an output of length 2 and an input of length 3, that is -10 +
  // 17 = +7.
  if (const BuildingSO* def = BuildingInfo::GetBuildingInfo(buildingId)) RemoveFromFactoryPower(def->GetPower());
  AddToFactoryPower(GetPowerConsumption());
}

double BuildingFunctionSaveData::GetPowerConsumption() const {
  double total = 0;
  if (!IsConveyor()) {
    if (powerForOutput != -1) total += LinkCost(powerForOutput);
    for (int d : powerForInputs) total += LinkCost(d);
  }
  if (const BuildingSO* def = GetDefinition()) total += def->GetPower();
  return total;
}

int BuildingFunctionSaveData::GetPowerConsumptionForPos(TileKey pos) const {
  for (std::size_t i = 0; i < inputTiles.size(); ++i) {
    // Returns the link's length, not its cost. Inputs are looked at before the output, and a tile
    // that is not linked gives 0.
    if (inputTiles[i] == pos) return i < powerForInputs.size() ? powerForInputs[i] : 0;
  }
  if (pos == outputTile) return powerForOutput;
  return 0;
}

void BuildingFunctionSaveData::SetOutputTile(TileKey pos, int distance) {
  if (node) {
    node->AddDependor(pos, distance);
    node->SetChanged();
  }
}

void BuildingFunctionSaveData::SetOutputTileFromElement(TileKey pos, int distance) {
  outputTile = pos;
  MarkUnsaved();
  SetOutputTilePower(distance);
}

void BuildingFunctionSaveData::SetOutputTilePower(int distance) {
  MarkUnsaved();
  // A distance of -1 means the link is gone. The refund is worked out from the stored length, so
  // it has to come before the reset; a second call with -1 then refunds nothing.
  if (distance != -1) {
    powerForOutput = distance;
    AddToFactoryPower(LinkCost(distance));
    return;
  }
  if (powerForOutput != -1) RemoveFromFactoryPower(LinkCost(powerForOutput));
  powerForOutput = -1;
}

void BuildingFunctionSaveData::RemoveOutputTile() {
  if (node) {
    // The node is told while outputTile still names the link to drop.
    if (outputTile != kNoTile) node->RemoveDependor(outputTile);
    node->SetChanged();
  }
  outputTile = kNoTile;
  SetOutputTilePower(-1);  // marks the change
}

bool BuildingFunctionSaveData::IsInputTile(TileKey pos) const {
  return std::find(inputTiles.begin(), inputTiles.end(), pos) != inputTiles.end();
}

void BuildingFunctionSaveData::AddInputTile(TileKey pos, int distance) {
  if (node) {
    node->AddDependency(pos, distance);
    node->SetChanged();
  }
}

void BuildingFunctionSaveData::AddInputTileFromElement(TileKey pos, int distance) {
  // A tile and its length share an index in inputTiles and powerForInputs, so both lists must grow
  // together.
  inputTiles.push_back(pos);
  AddPowerForInput(distance);  // marks the change
}

void BuildingFunctionSaveData::AddPowerForInput(int distance) {
  AddToFactoryPower(LinkCost(distance));
  powerForInputs.push_back(distance);
  MarkUnsaved();
}

void BuildingFunctionSaveData::RemoveInputTile(TileKey pos) {
  if (!IsInputTile(pos) || node == nullptr) return;
  // The record's own lists are not touched here; RemoveInputOrOutput is what takes the tile and
  // its length off them.
  node->RemoveDependency(pos);
  node->SetChanged();
}

void BuildingFunctionSaveData::ClearInputTiles() {
  if (inputTiles.empty()) return;
  const std::vector<TileKey> copy = inputTiles;  // each unlink takes its tile off the list
  if (node) {
    for (TileKey p : copy) node->RemoveDependency(p);
    node->SetChanged();
  }
  inputTiles.clear();
  MarkUnsaved();
  // Refunds the lengths still listed. Those already taken off by RemoveInputOrOutput were refunded
  // there, so nothing is given back twice.
  ClearPowerForInputs();
}

void BuildingFunctionSaveData::ClearPowerForInputs() {
  if (powerForInputs.empty()) return;
  double sum = 0;
  // Summed before the list is cleared, then refunded as one change: lengths 1, 2 and 3 give back 0
  // + 2 + 5 = 7.
  for (int d : powerForInputs) sum += LinkCost(d);
  powerForInputs.clear();
  MarkUnsaved();
  RemoveFromFactoryPower(sum);
}

void BuildingFunctionSaveData::RemoveFromPowerForInput(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= powerForInputs.size()) return;
  // The refund reads the length, so it comes before the erase. Later entries then move down by
  // one, as their tiles do in inputTiles.
  RemoveFromFactoryPower(LinkCost(powerForInputs[index]));
  powerForInputs.erase(powerForInputs.begin() + index);
  MarkUnsaved();
}

void BuildingFunctionSaveData::RemoveInputOrOutput(TileKey pos) {
  auto it = std::find(inputTiles.begin(), inputTiles.end(), pos);
  if (it != inputTiles.end()) {
    // The index is taken before the erase invalidates the iterator, and it finds the matching
    // length in powerForInputs.
    int index = static_cast<int>(it - inputTiles.begin());
    inputTiles.erase(it);
    MarkUnsaved();
    RemoveFromPowerForInput(index);
  }
  // Checked even after an input matched, so a tile linked both ways loses both links and both
  // costs.
  if (pos == outputTile) {
    outputTile = kNoTile;
    SetOutputTilePower(-1);  // marks the change
  }
}

}  // namespace game
