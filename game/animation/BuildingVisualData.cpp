/*
 * Runs the production cycle of the open factory's buildings and keeps their pictures in step with
 * it. Init reads the building from the tile's chain element, joins the matching animation list and
 * makes either a capped inventory or, for a conveyor, item slots; the methods below test those
 * optionals and pointers before use. The spawner and crafter timers then move through the states,
 * add finished items to the capped inventory and queue them on the conveyor at the first output. A
 * made item goes on counting against its cap until RemovedFromInventory is called, and that is
 * what slows a building whose belt is full. Crafters and warehouses also ask the ItemHandOff for
 * what waits on their input tiles.
 */
#include "game/animation/BuildingVisualData.h"

#include "game/animation/ItemHandOff.h"
#include "game/animation/ItemTally.h"
#include "game/animation/VisualDataHandler.h"
#include "game/content/BuildingSO.h"
#include "game/content/RecipeInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/Inventory.h"

namespace game {

const char* VisualState::Name(int state) {
  switch (state) {
    case Conveyor: return "belt";
    case NotWorking: return "not working";
    case Working: return "working";
    case LackingInput: return "lacking input";
    case NoRoomInOutput: return "no room in output";
    default: return "none";
  }
}

namespace {

// HandleSpriteStateChanges passes VisualState numbers in here while the cases are SpriteState
// constants, so the two sets have to keep matching values. A number outside them has no picture,
// and StateSprite falls back to the plain one.
bool HasStateSprite(const BuildingSO& building, int state) {
  switch (state) {
    case SpriteState::NotWorking: return building.HasNotWorkingSprite();
    case SpriteState::Working: return building.HasWorkingSprite();
    case SpriteState::LackingInput: return building.HasLackingInputSprite();
    case SpriteState::NoRoomInOutput: return building.HasNoOutputRoomSprite();
    case SpriteState::Conveyor: return building.HasAlternateConveyor();
    default: return false;
  }
}

// A building without a picture set for the state keeps its plain one.
engine::SpriteRef StateSprite(const BuildingSO& building, int subId, int state) {
  return HasStateSprite(building, state) ? building.GetSprite(subId, state) : building.GetSprite(subId);
}

// A tile without a chain element, or with an element that holds no building, counts as no
// conveyor.
bool IsConveyorAt(TileKey pos) {
  const ChainTracker* other = BuildingFunction::GetChainElement(pos);
  return other != nullptr && other->HasBuilding() && other->GetBuildingType() == BuildingKind::Conveyor;
}

// The item a fraction of which a recipe names: recipes move whole items.
int WholeItems(float amount) { return static_cast<int>(amount); }

}  // namespace

// Init is not run here, so session, link, building and both inventories stay empty and the
// per-frame methods return at their first check.
BuildingVisualData::BuildingVisualData(Tile* tile) : tile(tile) {}

BuildingVisualData::BuildingVisualData(Session& session, Tile* tile) : tile(tile), session_(&session) { Init(); }

// Without a building the record stays out of the lists and gets neither inventory. Otherwise it
// gets exactly one of the two, and later code tells belts from producing buildings by which one is
// present.
void BuildingVisualData::Init() {
  link = tile ? tile->GetChainElement() : nullptr;
  building = link ? link->GetBuilding() : nullptr;
  if (building == nullptr) return;
  SetInHandler();
  if (building->GetBuildingType() != BuildingKind::Conveyor) {
    inventory.emplace();
    buildingState = VisualState::NotWorking;
    HandleSpriteStateChanges(VisualState::NotWorking);
  } else {
    conveyorInventory.emplace(this);
  }
}

// Conveyors are listed by tier and splitters in a list of their own, so Removed has to make the
// same distinction to find the record again.
void BuildingVisualData::SetInHandler() {
  if (session_ == nullptr || building == nullptr || link == nullptr) return;
  switch (building->GetBuildingType()) {
    case BuildingKind::Conveyor:
      if (building->IsSplitter()) VisualDataHandler::AddSplitter(this);
      else VisualDataHandler::AddConveyor(this, link->GetBuildingTier());
      break;
    case BuildingKind::Crafter: VisualDataHandler::AddCrafter(this); break;
    case BuildingKind::Spawner: VisualDataHandler::AddSpawner(this); break;
    case BuildingKind::Warehouse: VisualDataHandler::AddWarehouse(this); break;
    default: break;  // power plants are in no list
  }
}

// Works from the building pointer kept in the record and does not consult the chain element.
void BuildingVisualData::Removed() {
  if (session_ == nullptr || building == nullptr) return;
  switch (building->GetBuildingType()) {
    case BuildingKind::Conveyor:
      if (building->IsSplitter()) VisualDataHandler::RemoveSplitter(this);
      else VisualDataHandler::RemoveConveyor(this, building->GetTierNum());
      break;
    case BuildingKind::Crafter: VisualDataHandler::RemoveCrafter(this); break;
    case BuildingKind::Spawner: VisualDataHandler::RemoveSpawner(this); break;
    case BuildingKind::Warehouse: VisualDataHandler::RemoveWarehouse(this); break;
    default: break;
  }
}

// Takes the new tile's chain element and lists the record there. The building pointer, state,
// timer and held items carry over, so a moved building goes on where it was.
void BuildingVisualData::SetTile(Tile* newTile) {
  tile = newTile;
  link = tile ? tile->GetChainElement() : nullptr;
  SetInHandler();
}

// Changes the state and the picture together but leaves timeTracker alone; a caller that wants the
// cycle to start afresh must zero it as well.
void BuildingVisualData::SetState(int state) {
  buildingState = state;
  HandleSpriteStateChanges(state);
}

void BuildingVisualData::HandleSpriteStateChanges(int state) {
  if (building == nullptr || tile == nullptr) return;
  switch (building->GetBuildingType()) {
    case BuildingKind::Crafter: {
      const int size = building->GetTileSize();
      // The list has to hold at least `size` entries in footprint order, because entry i gets part
      // i of the building's picture. A null entry is skipped.
      const std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, tile->GetTilePosition());
      for (int i = 0; i < size; ++i) {
        if (tiles[i]) tiles[i]->SetSprite(StateSprite(*building, i, state));
      }
      break;
    }
    case BuildingKind::Spawner: tile->SetSprite(StateSprite(*building, 0, state)); break;
    default: break;  // warehouses and power plants keep their picture
  }
}

void BuildingVisualData::HandleConveyorSprite(int tick) {
  if (building == nullptr || tile == nullptr || !building->HasAlternateConveyor()) return;
  // The belt frame is passed as the sub-id of the conveyor picture.
  tile->SetSprite(building->GetSprite(tick, SpriteState::Conveyor));
}

// The timers compare this with the id they last set up, so a changed choice is noticed on the
// building's next frame.
int BuildingVisualData::GetItemOrRecipeId() const {
  const BuildingFunctionSaveData* record = link ? link->GetData() : nullptr;
  return record ? record->GetSaveId() : -1;
}

bool BuildingVisualData::IsSplitter() const { return building != nullptr && building->GetBuildingName() == "Splitter"; }

bool BuildingVisualData::NextIsConveyor() const {
  if (link == nullptr) return false;
  for (TileKey out : link->GetDependors()) {
    if (IsConveyorAt(out)) return true;
  }
  return false;
}

// Counting goes on after the span is full: with room for two and three conveyor outputs, two keys
// are written and 3 is returned. A caller must not read past the smaller of the count and its
// span.
std::size_t BuildingVisualData::GetSplitterOutputConveyors(std::span<TileKey> outputs) const {
  std::size_t count = 0;
  if (link == nullptr) return count;
  for (TileKey out : link->GetDependors()) {
    if (!IsConveyorAt(out)) continue;
    if (count < outputs.size()) outputs[count] = out;
    ++count;
  }
  return count;
}

WorldPoint BuildingVisualData::GetBuildingCenter() const {
  if (tile == nullptr) return {};
  // The size is the number of tiles covered, not the length of a side.
  const int size = building ? building->GetTileSize() : 1;
  if (size % 2 == 1) return tile->center;
  // Even footprints: the middle of their tiles' centres.
  WorldPoint sum{0, 0, 0};
  for (int i = 0; i < size; ++i) {
    const TileKey offset = GridTools::FootprintOffset(i);
    // Offsets are added straight to world coordinates, so neighbouring tile centres lie one unit
    // apart. If four tiles have offsets 0, 0, 1 and 1 along x, the result lies 0.5 beyond the
    // first tile's centre.
    sum.x += tile->center.x + static_cast<float>(offset.first);
    sum.y += tile->center.y + static_cast<float>(offset.second);
    sum.z += tile->center.z;
  }
  const float n = static_cast<float>(size);
  return {sum.x / n, sum.y / n, sum.z / n};
}

// Lowers the count that IsLessThanCap looks at, which lets a building stopped for lack of room
// start again.
void BuildingVisualData::RemovedFromInventory(int id) {
  if (inventory) inventory->RemoveFromInventory(id, 1);
}

float BuildingVisualData::GetConveyorSpeed() const {
  const int tier = building ? building->GetTierNum() : 0;
  if (tier == 1) return 4;
  if (tier == 2) return 8;
  // Tiers other than 1 and 2 get this speed, and so does a record without a building, whose tier
  // is taken as 0.
  return 16;
}

bool BuildingVisualData::HasOutput() const { return link != nullptr && !link->GetDependors().empty(); }

bool BuildingVisualData::IsMiner() const {
  const SpawnerSO* spawner = building ? building->As<SpawnerSO>() : nullptr;
  return spawner != nullptr && spawner->IsMiner();
}

// Looks at the first output link alone. The result is null when that tile has no record or its
// building is not a conveyor, even if a later link leads to one.
ConveyorInventory* BuildingVisualData::OutputConveyor() const {
  if (!HasOutput()) return nullptr;
  Tile* out = GridData::GetTile(link->GetDependors().front());
  BuildingVisualData* record = out ? out->GetBuildingVisualData() : nullptr;
  return record ? record->GetConveyorInventory() : nullptr;
}

void BuildingVisualData::QueueOnOutput(int id) {
  // An output that is not a conveyor takes nothing: the item stays counted
  // here, and the building stops once the count reaches the cap.
  if (ConveyorInventory* out = OutputConveyor()) out->AddItemFromBuilding(GetBuildingCenter(), id, this);
}

// Asked for anew at each use, since the open factory can change; null when none is open.
Inventory* BuildingVisualData::OwnStock() const {
  FactoryData* open = FactoryManager::GetOpenFactoryData();
  return open ? &open->inventory : nullptr;
}

bool BuildingVisualData::HasItemInWarehouse() const {
  const Inventory* stock = OwnStock();
  return stock != nullptr && stock->GetAmount(itemId) >= 1;
}

void BuildingVisualData::RemoveItemFromWarehouse() {
  if (Inventory* stock = OwnStock()) stock->RemoveFromInventory(itemId, 1);
}

// Handles a changed item first, then acts on the current state once. A state entered here is acted
// on at the next frame, so time starts to count one frame after the building turns to working.
void BuildingVisualData::AddSpawnerTime(float seconds) {
  if (!inventory || building == nullptr) return;
  const int chosen = GetItemOrRecipeId();
  if (chosen != itemId) {
    itemId = chosen;
    // Must come before AddItem below, because clearing the inventory also forgets its
    // declarations.
    HandHeldItemsToStock();
    const SpawnerSO* spawner = building->As<SpawnerSO>();
    if (itemId >= 0 && spawner != nullptr) {
      auto [amount, cycle] = spawner->GetAmountAndSecondsToProduce(itemId);
      itemAmountPerSecond = amount;
      // The cycle is spread over single items: an amount of 2 in a cycle of 10 seconds gives one
      // item every 5 seconds. The cap set below is then 4, two cycles' worth.
      secondsToProduceItem = cycle / amount;
      inventory->AddItem(itemId, static_cast<int>(2 * amount));
    }
  } else if (itemId < 0) {
    // Put back on each frame while no item is chosen, so that the switch below zeroes the timer
    // and returns.
    SetState(VisualState::NotWorking);
  }
  const bool miner = IsMiner();
  const double period = secondsToProduceItem;
  switch (buildingState) {
    case VisualState::NotWorking:
      if (itemId < 0) {
        timeTracker = 0;
        return;
      }
      if (!miner && !HasItemInWarehouse()) SetState(VisualState::LackingInput);
      else SetState(HasOutput() ? VisualState::Working : VisualState::NoRoomInOutput);
      return;
    case VisualState::Working:
      timeTracker += seconds;
      // A long frame makes as many items as it covers periods.
      while (timeTracker >= period) {
        // These returns keep the time already gathered. If the obstacle is gone by the next frame,
        // the item that was due is made as soon as the building works again; if not, the waiting
        // state zeroes the timer.
        if (!inventory->IsLessThanCap(itemId)) return SetState(VisualState::NoRoomInOutput);
        if (!miner && !HasItemInWarehouse()) return SetState(VisualState::LackingInput);
        if (!HasOutput()) return SetState(VisualState::NoRoomInOutput);
        // A spawner that is not a miner pays for each item with one from the factory's stock, so
        // its output is moved and not new. A miner takes nothing, and its items are tallied as
        // mined.
        if (!miner) RemoveItemFromWarehouse();
        else if (session_ != nullptr) ItemTally::CountMined(*session_, itemId);
        inventory->AddToInventory(itemId, 1);
        QueueOnOutput(itemId);
        // The remainder carries over: with a period of 0.5, a frame of 1.2 seconds from zero makes
        // two items and leaves 0.2.
        timeTracker -= period;
      }
      return;
    case VisualState::LackingInput:
      if (!HasItemInWarehouse()) {
        timeTracker = 0;
        return;
      }
      // Stock alone is not enough to start work; the cap and the output are checked here too, so
      // the building does not show as working while it is blocked.
      if (!inventory->IsLessThanCap(itemId)) SetState(VisualState::NoRoomInOutput);
      else SetState(HasOutput() ? VisualState::Working : VisualState::NoRoomInOutput);
      return;
    case VisualState::NoRoomInOutput:
      if (!inventory->IsLessThanCap(itemId) || !HasOutput()) {
        timeTracker = 0;
        return;
      }
      SetState(miner || HasItemInWarehouse() ? VisualState::Working : VisualState::LackingInput);
      return;
    default: return;
  }
}

// Another item or recipe: what the building holds goes to the factory's
// stock. Items it made that still wait at a belt's centre are among what it
// holds, so the centres forget them; left there, they would go onto the
// belt as well.
void BuildingVisualData::HandHeldItemsToStock() {
  Inventory* stock = OwnStock();
  if (stock == nullptr) return;
  // This drops the cap declarations along with the items, so a caller declares its new items after
  // this method, not before.
  inventory->ClearInventory(*stock);
  if (session_ == nullptr) return;
  if (ItemHandOff* handOff = ItemHandOff::Of(*session_)) handOff->ForgetProducer(*this);
}

// Leaves the state and the timer as they are; AddCrafterTime goes on with them in the same call.
// The capped inventory must exist, which that caller checks.
void BuildingVisualData::SetUpRecipe(int chosen) {
  recipeId = chosen;
  HandHeldItemsToStock();
  const RecipeSO* recipe = recipeId >= 0 ? RecipeInfo::GetRecipeInfo(recipeId) : nullptr;
  recipeFound_ = recipe != nullptr;
  if (recipe == nullptr) {
    // No recipe to run (none chosen, or an id without a record): nothing is
    // made or asked for.
    secondsInRecipe = 0;
    inputIds.clear(), inputAmounts.clear(), outputIds.clear(), outputAmounts.clear();
    return;
  }
  secondsInRecipe = recipe->GetSeconds();
  inputIds = recipe->GetInputItemIds();
  inputAmounts = recipe->GetInputItemAmounts();
  outputIds = recipe->GetOutputItemIds();
  outputAmounts = recipe->GetOutputItemAmounts();
  // An id that is both input and output ends with the output's cap.
  for (std::size_t i = 0; i < inputIds.size() && i < inputAmounts.size(); ++i) {
    // Twice the amount of one craft, so the next batch can arrive while one is in hand: an
    // ingredient needed 3 at a time gets a cap of 6.
    inventory->AddItem(inputIds[i], static_cast<int>(2 * inputAmounts[i]));
  }
  for (std::size_t i = 0; i < outputIds.size() && i < outputAmounts.size(); ++i) {
    inventory->AddItem(outputIds[i], static_cast<int>(2 * outputAmounts[i]));
  }
}

// Steps the recipe's state first and then asks for ingredients. The cases end in break so that the
// requests below run while the crafter works or waits; only a crafter without a recipe returns
// early.
void BuildingVisualData::AddCrafterTime(float seconds) {
  if (!inventory || building == nullptr) return;
  const int chosen = GetItemOrRecipeId();
  if (chosen != recipeId) SetUpRecipe(chosen);
  else if (!RunsRecipe()) SetState(VisualState::NotWorking);
  switch (buildingState) {
    case VisualState::NotWorking:
      if (!RunsRecipe()) {
        timeTracker = 0;
        return;  // nothing to ask for either
      }
      if (!HasInputItems()) SetState(VisualState::LackingInput);
      else SetState(HasRoomInOutputForRecipeOutput() ? VisualState::Working : VisualState::NoRoomInOutput);
      break;
    case VisualState::Working:
      timeTracker += seconds;
      // Ingredients and room are checked when the time is up, and the ingredients are taken at
      // that moment. A 2-second recipe given a 5-second frame from zero crafts twice and keeps 1
      // second, provided there are ingredients and room for both.
      while (timeTracker >= secondsInRecipe) {
        if (!HasInputItems()) {
          // Unlike in a spawner, the finished time is dropped here, so the full recipe time runs
          // again once the ingredients are there.
          timeTracker = 0;
          SetState(VisualState::LackingInput);
          break;
        }
        if (!HasRoomInOutputForRecipeOutput()) {
          timeTracker = 0;
          SetState(VisualState::NoRoomInOutput);
          break;
        }
        RecipeCrafted();
        timeTracker -= secondsInRecipe;
        if (secondsInRecipe <= 0) break;  // a recipe of no time crafts once a frame
      }
      break;
    case VisualState::LackingInput:
      if (HasInputItems()) SetState(HasRoomInOutputForRecipeOutput() ? VisualState::Working : VisualState::NoRoomInOutput);
      else timeTracker = 0;
      break;
    case VisualState::NoRoomInOutput:
      if (HasRoomInOutputForRecipeOutput()) SetState(HasInputItems() ? VisualState::Working : VisualState::LackingInput);
      else timeTracker = 0;
      break;
    default: break;
  }
  if (!RunsRecipe() || link == nullptr || session_ == nullptr) return;
  ItemHandOff* handOff = ItemHandOff::Of(*session_);
  if (handOff == nullptr) return;
  // Ingredients from every input tile in turn; the cap is asked again
  // before each request so two tiles of one item never overfill it.
  for (TileKey in : link->GetDependencies()) {
    Tile* inputTile = GridData::GetTile(in);
    BuildingVisualData* record = inputTile ? inputTile->GetBuildingVisualData() : nullptr;
    ConveyorInventory* slots = record ? record->GetConveyorInventory() : nullptr;
    // An input tile without conveyor slots has nothing to pull from and is passed over.
    if (slots == nullptr) continue;
    for (int id : inputIds) {
      if (inventory->IsLessThanCap(id)) handOff->AskForInput(*inputTile, id, *slots, nullptr, &*inventory, GetBuildingCenter());
    }
  }
}

// True for a recipe without inputs, which then waits for nothing but room.
bool BuildingVisualData::HasInputItems() const {
  for (std::size_t i = 0; i < inputIds.size() && i < inputAmounts.size(); ++i) {
    if (inventory->GetAmount(inputIds[i]) < static_cast<double>(inputAmounts[i])) return false;
  }
  return true;
}

// Asks that each product be below its cap, not that a whole batch fits. With a cap of 6, 5 in hand
// and 3 made per craft, the craft goes ahead and leaves 8.
bool BuildingVisualData::HasRoomInOutputForRecipeOutput() const {
  if (!HasOutput()) return false;
  for (int id : outputIds) {
    if (!inventory->IsLessThanCap(id)) return false;
  }
  return true;
}

// Expects the caller to have checked ingredients and room, as AddCrafterTime does just before.
void BuildingVisualData::RecipeCrafted() {
  for (std::size_t i = 0; i < inputIds.size() && i < inputAmounts.size(); ++i) {
    const int used = WholeItems(inputAmounts[i]);
    // Tallied only if the removal succeeded, as RemoveFromInventory takes the whole amount or
    // nothing.
    if (inventory->RemoveFromInventory(inputIds[i], used) && session_) ItemTally::CountUsedUp(*session_, inputIds[i], used);
  }
  for (std::size_t i = 0; i < outputIds.size() && i < outputAmounts.size(); ++i) {
    const int made = WholeItems(outputAmounts[i]);
    inventory->AddToInventory(outputIds[i], made);
    if (session_) ItemTally::CountCrafted(*session_, outputIds[i], made);
    // The batch is already counted in the inventory; here its items are queued one at a time,
    // since each takes its own place on the belt.
    for (int n = 0; n < made; ++n) QueueOnOutput(outputIds[i]);
  }
}

void BuildingVisualData::HandleWarehouse() {
  if (link == nullptr || link->GetDependencies().empty() || session_ == nullptr) return;
  ItemHandOff* handOff = ItemHandOff::Of(*session_);
  DataHandler* data = DataHandler::Instance();
  if (handOff == nullptr || data == nullptr) return;
  // Only the first input is served.
  Tile* inputTile = GridData::GetTile(link->GetDependencies().front());
  BuildingVisualData* record = inputTile ? inputTile->GetBuildingVisualData() : nullptr;
  ConveyorInventory* slots = record ? record->GetConveyorInventory() : nullptr;
  if (slots == nullptr) return;
  // The id -1 names no particular item, so whatever waits there is taken. The goods go to the main
  // warehouse inventory, not to the open factory's stock, and no capped inventory is passed, so no
  // cap holds them back.
  handOff->AskForInput(*inputTile, -1, *slots, &data->warehouseInventory, nullptr, GetBuildingCenter());
}

void BuildingVisualData::ConveyorRotated() {
  if (conveyorInventory) conveyorInventory->ConveyorRotated();
}

void BuildingVisualData::ReturnItemsTo(Inventory& stock) {
  if (inventory) inventory->ClearInventory(stock);
  if (conveyorInventory) {
    // The slots are added to the stock before they are cleared; the other way round their items
    // would be lost. The capped inventory above needs one call, because its ClearInventory hands
    // the contents over itself.
    AddToInventory(stock, *conveyorInventory);
    conveyorInventory->ClearInventory();
  }
}

}  // namespace game
