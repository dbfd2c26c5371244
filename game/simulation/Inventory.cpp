/*
 * Holds item amounts by id in a vector of slots, found by linear search. An item that runs out
 * leaves its slot unused and on freeSlots_, and the next new id takes it over, so slot order can
 * differ from the order of adding. The used flags, freeSlots_ and count_ must change together.
 */
#include "game/simulation/Inventory.h"

namespace game {

int Inventory::IndexOf(int id) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && slots_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void Inventory::AddToInventory(int id, double amount) {
  if (int i = IndexOf(id); i >= 0) {
    slots_[i].amount += amount;
    return;
  }
  Slot slot{id, amount, true};
  // The slot freed last is refilled first: after slot 1 and then slot 0 are freed, a new id goes
  // into slot 0.
  if (!freeSlots_.empty()) {
    slots_[freeSlots_.back()] = slot;
    freeSlots_.pop_back();
  } else {
    slots_.push_back(slot);
  }
  ++count_;
}

void Inventory::AddToInventory(const Inventory& other) {
  if (&other == this) {
    // Adding an inventory to itself doubles it; walk a copy.
    Inventory copy = other;
    AddToInventory(copy);
    return;
  }
  other.ForEach([this](int id, double amount) { AddToInventory(id, amount); });
}

void Inventory::RemoveFromInventory(int id, double amount) {
  int i = IndexOf(id);
  if (i < 0) return;
  Slot& slot = slots_[i];
  slot.amount -= amount;
  // A shortfall is dropped, not kept as a debt: taking 5 from 3 leaves no entry.
  if (slot.amount <= 0) {
    slot.used = false;
    freeSlots_.push_back(i);
    --count_;
  }
}

bool Inventory::HasEnough(int id, double amount) const {
  int i = IndexOf(id);
  // An item without an entry is never enough, even for an amount of 0.
  return i >= 0 && slots_[i].amount - amount >= 0;
}

double Inventory::GetAmount(int id) const {
  int i = IndexOf(id);
  return i >= 0 ? slots_[i].amount : 0.0;
}

std::vector<int> Inventory::GetAllItems() const {
  std::vector<int> ids;
  ids.reserve(count_);
  ForEach([&ids](int id, double) { ids.push_back(id); });
  return ids;
}

std::vector<Inventory::Entry> Inventory::GetItems() const {
  std::vector<Entry> entries;
  entries.reserve(count_);
  ForEach([&entries](int id, double amount) { entries.push_back({id, amount}); });
  return entries;
}

void Inventory::ClearInventory() {
  slots_.clear();
  freeSlots_.clear();
  count_ = 0;
}

void Inventory::ModifyInventory(double factor) {
  // Scaling by zero would leave used slots holding 0, so the entries go altogether.
  if (factor == 0) {
    ClearInventory();
    return;
  }
  for (Slot& s : slots_) {
    if (s.used) s.amount *= factor;
  }
}

bool Inventory::operator==(const Inventory& other) const {
  // Order counts: equal contents that GetItems lists in a different order compare as unequal.
  auto a = GetItems(), b = other.GetItems();
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].amount != b[i].amount) return false;
  }
  return true;
}

}  // namespace game
