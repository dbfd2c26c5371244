#pragma once
#include <vector>

#include "game/simulation/Inventory.h"

namespace game {

// One stream of a rate model: an item moving at `amount` items per second,
// carrying the raw inputs per second it draws from the factory's own stock.
struct Flow {
  int itemId = -1;
  Inventory inputs;
  double amount = 0;

  bool operator==(const Flow&) const = default;
};

using FlowList = std::vector<Flow>;

}  // namespace game
