/*
 * Keeps counts of whole items in a short list searched by id, so an id must be declared through
 * AddItem before amounts can go in. An undeclared id reads as amount 0, cap 0 and not below its
 * cap.
 */
#include "game/animation/CappedInventory.h"

#include "game/simulation/Inventory.h"

namespace game {

CappedInventory::Entry* CappedInventory::Find(int id) {
  for (Entry& e : items) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const CappedInventory::Entry* CappedInventory::Find(int id) const { return const_cast<CappedInventory*>(this)->Find(id); }

void CappedInventory::AddItem(int id, int cap) {
  if (Entry* e = Find(id)) e->cap = cap;
  else items.push_back({id, 0, cap});
}

bool CappedInventory::AddToInventory(int id, int amount) {
  Entry* e = Find(id);
  if (e == nullptr) return false;
  e->amount += amount;
  return true;
}

bool CappedInventory::RemoveFromInventory(int id, int amount) {
  Entry* e = Find(id);
  // With 3 in hand, taking 3 leaves 0, while taking 4 is refused and the 3 stay.
  if (e == nullptr || e->amount - amount < 0) return false;
  e->amount -= amount;
  return true;
}

bool CappedInventory::IsLessThanCap(int id) const {
  const Entry* e = Find(id);
  return e != nullptr && e->amount < e->cap;
}

double CappedInventory::GetAmount(int id) const {
  const Entry* e = Find(id);
  return e == nullptr ? 0 : e->amount;
}

int CappedInventory::GetCap(int id) const {
  const Entry* e = Find(id);
  return e == nullptr ? 0 : e->cap;
}

void CappedInventory::ClearInventory(Inventory& returnInventory) {
  for (const Entry& e : items) returnInventory.AddToInventory(e.id, e.amount);
  // Only after the amounts were read; an id must be declared again before the next add.
  items.clear();
}

}  // namespace game
