#pragma once
#include <vector>

namespace game {

// The game's one item store: item id -> amount (fractional). Entries keep
// the order in which ids were first added, except that an id added after
// removals takes the place of the most recently removed one; rate-model
// tie-breaks depend on that order.
class Inventory {
 public:
  struct Entry {
    int id;
    double amount;
  };

  Inventory() = default;

  // Adds to an id's amount, creating the entry if absent. Never removes an
  // entry, whatever the result (adding 0 or less to an absent id creates it).
  void AddToInventory(int id, double amount);
  void AddToInventory(const Inventory& other);
  // Takes from an id's amount; the entry goes once it reaches 0 or less.
  // An absent id is left absent; a shortfall is not reported.
  void RemoveFromInventory(int id, double amount);
  bool HasEnough(int id, double amount) const;
  double GetAmount(int id) const;
  // A copy of the ids, in iteration order.
  std::vector<int> GetAllItems() const;
  // The entries in iteration order (the inventory's map itself).
  std::vector<Entry> GetItems() const;
  void ClearInventory();
  // Multiplies every amount; a factor of 0 empties the inventory. No entry
  // is removed otherwise, even when amounts turn negative.
  void ModifyInventory(double factor);

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // Walks the entries in iteration order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_) {
      if (s.used) fn(s.id, s.amount);
    }
  }

  bool operator==(const Inventory& other) const;

 private:
  struct Slot {
    int id = 0;
    double amount = 0;
    bool used = false;
  };
  int IndexOf(int id) const;

  // Slots in iteration order; freed slots are reused last-freed first.
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::size_t count_ = 0;
};

}  // namespace game
