#pragma once
#include <utility>
#include <vector>

namespace game {

// One contract: the items to deliver from the main warehouse and the stars
// it pays.
class ContractData {
 public:
  using RequiredItem = std::pair<int, double>;  // item id, amount

  ContractData() = default;
  ContractData(std::vector<RequiredItem> items, double reward, double value)
      : requiredItems(std::move(items)), reward(reward), value(value) {}

  // Asks for whole items: an amount of 1 or more is rounded down, a
  // smaller one up (so a sliver of a costly item asks for one); the value
  // grows by the rounded amount.
  void AddToRequiredItems(int id, double amount);
  // Adds the item's worth times the amount to the contract's value.
  void HandleValue(int id, double amount);
  void SetRequiredItems(std::vector<RequiredItem> items) { requiredItems = std::move(items); }
  void SetReward(double r) { reward = r; }
  void SetValue(double v) { value = v; }
  const std::vector<RequiredItem>& GetRequiredItems() const { return requiredItems; }
  double GetReward() const { return reward; }
  double GetValue() const { return value; }
  bool IsCompleted() const { return completed; }
  // A contract is never un-completed.
  void SetCompleted() { completed = true; }

  std::vector<RequiredItem> requiredItems;
  double reward = 0;
  double value = 0;
  bool completed = false;
};

}  // namespace game
