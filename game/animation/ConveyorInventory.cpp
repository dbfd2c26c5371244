/*
 * Keeps the arrival-ordered list of items on one belt tile and passes work for the tile's centre
 * to the session's ItemHandOff. The hand-off is reached through visualData and its session, and
 * when either is null the calls to it are skipped. The list holds plain pointers, so dropping an
 * entry never frees the item.
 */
#include "game/animation/ConveyorInventory.h"

#include <algorithm>

#include "game/animation/BuildingVisualData.h"
#include "game/animation/ItemHandOff.h"
#include "game/animation/MovableItem.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/Inventory.h"

namespace game {

namespace {

ItemHandOff* HandOffOf(const ConveyorInventory& conveyor) {
  Session* session = conveyor.visualData ? conveyor.visualData->GetSession() : nullptr;
  return session ? ItemHandOff::Of(*session) : nullptr;
}

}  // namespace

void ConveyorInventory::RemoveItemFromInventory(MovableItem* item) {
  auto it = std::find(itemsInSlots.begin(), itemsInSlots.end(), item);
  if (it != itemsInSlots.end()) itemsInSlots.erase(it);
}

void ConveyorInventory::AddItemFromBuilding(WorldPoint spawnPos, int itemId, BuildingVisualData* spawnedFrom) {
  if (ItemHandOff* handOff = HandOffOf(*this)) handOff->AddToQueue(*this, spawnPos, itemId, spawnedFrom);
}

std::vector<int> ConveyorInventory::GetItemIds() const {
  std::vector<int> ids;
  ids.reserve(itemsInSlots.size());
  for (const MovableItem* item : itemsInSlots) ids.push_back(item->GetId());
  return ids;
}

void ConveyorInventory::ConveyorRotated() {
  // Stock first, as this walks the list that the next line empties.
  if (FactoryData* open = FactoryManager::GetOpenFactoryData()) AddToInventory(open->inventory, *this);
  itemsInSlots.clear();
  ItemHandOff* handOff = HandOffOf(*this);
  if (handOff != nullptr && visualData != nullptr && visualData->GetTile() != nullptr) handOff->Cleared(*visualData->GetTile());
}

void AddToInventory(Inventory& inventory, const ConveyorInventory& conveyor) {
  ItemHandOff* handOff = HandOffOf(conveyor);
  for (MovableItem* item : conveyor.itemsInSlots) {
    // The id is read before the item goes back, since a pooled item can be handed out again under
    // another id.
    inventory.AddToInventory(item->GetId(), 1);
    if (handOff != nullptr) handOff->ReturnItemToPool(*item);
  }
}

}  // namespace game
