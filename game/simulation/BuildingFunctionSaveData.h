#pragma once
#include <utility>
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/core/GridSize.h"

namespace game {

class ChainTracker;

// The wiring record of one placed building: what the player chose for it,
// which conveyors feed it and which one takes its products, how far away
// each of them is, and where the building stands. It keeps its factory's
// power figure in step with every change. Links are made and broken
// through the chain graph, which calls back into the record. A change of
// a stored field marks its node's graph unsaved.
class BuildingFunctionSaveData {
 public:
  // A record for building `id` on the node `owner` at `linkPos`; charges
  // the building's own power.
  BuildingFunctionSaveData(int id, TileKey linkPos, ChainTracker* owner);
  // A record restored from a save: no charges.
  BuildingFunctionSaveData() = default;

  // The power cost of a wiring distance. A link the graph remade by itself
  // may be longer than 3 tiles (a conveyor beside the far edge of a large
  // building): it costs what the longest wire costs, never a refund.
  static double LinkCost(int distance);

  void AddToFactoryPower(double amount);
  void RemoveFromFactoryPower(double amount);

  void SetSaveId(int id);
  int GetSaveId() const { return saveId; }
  int GetBuildingID() const { return buildingId; }
  void SetBuildingID(int id);
  void SetLinkPos(TileKey pos);
  bool IsConveyor() const;
  double GetPowerConsumption() const;
  int GetPowerConsumptionForPos(TileKey pos) const;

  TileKey GetOutputTile() const { return outputTile; }
  void SetOutputTile(TileKey pos, int distance);
  void SetOutputTileFromElement(TileKey pos, int distance);
  void SetOutputTilePower(int distance);
  void RemoveOutputTile();

  const std::vector<TileKey>& GetInputTiles() const { return inputTiles; }
  bool IsInputTile(TileKey pos) const;
  void AddInputTile(TileKey pos, int distance);
  void AddInputTileFromElement(TileKey pos, int distance);
  void AddPowerForInput(int distance);
  void RemoveInputTile(TileKey pos);
  void ClearInputTiles();
  void ClearPowerForInputs();
  void RemoveFromPowerForInput(int index);
  void RemoveInputOrOutput(TileKey pos);

  // Stored fields, in the order of the save file.
  int buildingId = -1;
  int saveId = -1;
  std::vector<TileKey> inputTiles;
  std::vector<int> powerForInputs;
  TileKey outputTile = kNoTile;
  int powerForOutput = -1;
  TileKey linkPos = kNoTile;

  // The node that holds the record (not stored).
  ChainTracker* node = nullptr;

  // The building's definition, or null when the id has none. Looked up
  // once per building id: the flow computation asks for it constantly.
  const BuildingSO* GetDefinition() const;

 private:
  bool ChargesPower() const;
  void MarkUnsaved();
  mutable const BuildingSO* definition_ = nullptr;
  mutable int definitionId_ = -1;
  mutable bool definitionKnown_ = false;
};

}  // namespace game
