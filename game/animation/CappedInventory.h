#pragma once
#include <vector>

namespace game {

class Inventory;

// Whole items a building of the open factory has in hand, each declared
// with a cap: a spawner's made items not yet on the belt, a crafter's
// ingredients and products. The cap is not enforced when adding; the owner
// asks IsLessThanCap before it makes or requests more.
class CappedInventory {
 public:
  // Declares `id` with `cap`; a declared id keeps its amount.
  void AddItem(int id, int cap);
  // Adds to a declared id whatever its cap; false for an undeclared one.
  bool AddToInventory(int id, int amount);
  // Takes the whole amount or nothing; false when it is not there.
  bool RemoveFromInventory(int id, int amount);
  bool IsLessThanCap(int id) const;
  double GetAmount(int id) const;
  int GetCap(int id) const;
  bool IsDeclared(int id) const { return Find(id) != nullptr; }
  // Every declared amount into `returnInventory` (a zero one makes an entry
  // there too), then forgets every declaration.
  void ClearInventory(Inventory& returnInventory);

  struct Entry {
    int id;
    int amount;
    int cap;
  };
  // The declared items in the order they were declared (the order in which
  // they go back to a stock). A building declares a handful at most.
  std::vector<Entry> items;

 private:
  Entry* Find(int id);
  const Entry* Find(int id) const;
};

}  // namespace game
