#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/animation/CappedInventory.h"
#include "game/animation/ConveyorInventory.h"
#include "game/grid/Tile.h"

namespace game {

class BuildingSO;
class ChainTracker;
class Inventory;
class Session;

// What a building of the open factory is doing, as its picture shows it.
namespace VisualState {
inline constexpr int Conveyor = 0;  // belts and splitters keep it
inline constexpr int NotWorking = 1;
inline constexpr int Working = 2;
inline constexpr int LackingInput = 3;
inline constexpr int NoRoomInOutput = 4;
// A short name of a state for reports ("working"), "none" for another value.
const char* Name(int state);
}  // namespace VisualState

// The animated state of one building of the open factory, owned by the
// building's first tile: made when the building is placed or loaded, lost
// when it is cleared away or another factory opens. Spawners and crafters
// make whole items on their timers and hand them to the conveyor at their
// output tile; crafters pull their ingredients off their input tiles;
// warehouses pull everything waiting at their first input into the main
// warehouse. Nothing of it is saved.
class BuildingVisualData {
 public:
  // A record that takes no part in the animation (a tool, a test double).
  explicit BuildingVisualData(Tile* tile);
  // The open factory's record of the building on `tile`: it reads its
  // building from the tile's chain element and joins its animation list.
  BuildingVisualData(Session& session, Tile* tile);
  virtual ~BuildingVisualData() = default;
  BuildingVisualData(const BuildingVisualData&) = delete;
  BuildingVisualData& operator=(const BuildingVisualData&) = delete;

  void Init();
  void SetInHandler();
  // Leaves its animation list (the building is cleared away or replaced).
  void Removed();
  // A moved building's record at its new first tile: listed again there.
  void SetTile(Tile* newTile);
  void SetState(int state);
  void HandleSpriteStateChanges(int state);
  // Belt frame `tick` (0 to 2) on the conveyor's tile.
  void HandleConveyorSprite(int tick);

  Tile* GetTile() const { return tile; }
  int GetState() const { return buildingState; }
  ConveyorInventory* GetConveyorInventory() { return conveyorInventory ? &*conveyorInventory : nullptr; }
  CappedInventory* GetBuildingInventory() { return inventory ? &*inventory : nullptr; }
  const BuildingSO* GetBuilding() const { return building; }
  // The item a spawner makes or the recipe a crafter runs, -1 for none.
  int GetItemOrRecipeId() const;
  bool IsSplitter() const;
  bool NextIsConveyor() const;
  // A splitter's outputs that lead to conveyors, in output-link order: the
  // count, and the first of them that fit written to `outputs` (a splitter
  // has three at most).
  std::size_t GetSplitterOutputConveyors(std::span<TileKey> outputs) const;
  // Items a building makes appear here and items it takes fly here.
  WorldPoint GetBuildingCenter() const;
  // An item this building made was placed on the belt.
  void RemovedFromInventory(int id);
  // Item speed on this conveyor by tier: 4, 8, or 16.
  float GetConveyorSpeed() const;

  // One frame of each kind.
  void AddSpawnerTime(float seconds);
  void AddCrafterTime(float seconds);
  void HandleWarehouse();

  bool HasInputItems() const;
  bool HasRoomInOutputForRecipeOutput() const;
  void RecipeCrafted();
  bool HasItemInWarehouse() const;
  void RemoveItemFromWarehouse();

  // The conveyor under the record was turned: its item slots follow.
  virtual void ConveyorRotated();
  // Empties what the building holds into a stock (the factory's own).
  virtual void ReturnItemsTo(Inventory& stock);

  Session* GetSession() const { return session_; }

  Tile* tile;
  ChainTracker* link = nullptr;
  const BuildingSO* building = nullptr;
  int buildingState = VisualState::Conveyor;  // belts keep it; other kinds start not working
  double timeTracker = 0;
  std::optional<CappedInventory> inventory;
  std::optional<ConveyorInventory> conveyorInventory;
  int itemId = -1;
  double itemAmountPerSecond = 0;  // items per cycle, despite the name
  double secondsToProduceItem = 0;
  int recipeId = -1;
  double secondsInRecipe = 0;
  std::vector<int> inputIds;
  std::vector<float> inputAmounts;
  std::vector<int> outputIds;
  std::vector<float> outputAmounts;

 private:
  bool HasOutput() const;
  bool IsMiner() const;
  // The conveyor slots of the output tile, or null.
  ConveyorInventory* OutputConveyor() const;
  void QueueOnOutput(int id);
  void SetUpRecipe(int chosen);
  void HandHeldItemsToStock();
  bool RunsRecipe() const { return recipeId >= 0 && recipeFound_; }
  Inventory* OwnStock() const;

  Session* session_ = nullptr;
  bool recipeFound_ = false;  // recipeId has a record
};

}  // namespace game
