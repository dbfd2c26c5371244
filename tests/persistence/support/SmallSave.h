#pragma once
#include "game/persistence/SavedData.h"

namespace testing_support {

// One factory with two nodes: a head holding a record, a tail linked to it,
// one contract, one tech node and a rate model of one stream.
inline game::SavedData SmallSave() {
  using game::SavedData;
  SavedData s;
  s.contractStars = 5;
  s.warehouseInventory = {{1, 2.5}};
  SavedData::Factory f;
  f.iconPath = "Icons/A";
  f.factoryName = "Factory: 1";
  f.buildingData = {{{0, 0}, {{7, 0}, 1}}};
  f.inventory = {{3, 4}};
  SavedData::Graph& g = f.updateData;
  g.positions = {{1, 0}, {0, 0}};
  g.records = {SavedData::Record{7, 1, {}, {}, {1, 0}, 1, {0, 0}}};
  g.allLinks = {SavedData::Tracker{{0, 1}, {}, 0, false, false, {0, 0}, 0, 0},
                SavedData::Tracker{{}, {1, 1}, -1, false, false, {1, 0}, 0, 0}};
  g.heads = {0};
  g.tails = {1};
  g.allActiveLinks = {0, 1};
  g.flowInputs = {{3, 0.5}};
  g.offlineVariables.inputsToOutputs = {SavedData::Flow{9, {0, 1}, 1.5}};
  s.factories.push_back(f);
  s.contractData.push_back({{{9, 3}}, 10, 4, false});
  s.unlockedTechNodes = {2};
  return s;
}

}  // namespace testing_support
