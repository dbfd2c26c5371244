#pragma once
#include "game/core/Command.h"

namespace game {

// Buys the next power upgrade with stars: its price is
// GetContractStarCostPerUpgrade of the upgrades owned, and it adds one
// increment to the budget. Refused with "Not Enough<sprite=0>".
struct BuyPower {
  static constexpr const char* kName = "buyPower";
  static Result<BuyPower> FromFields(const CommandFields&) { return BuyPower{}; }
};
CommandResult CheckCommand(Session& session, const BuyPower& command);
void ApplyCommand(Session& session, const BuyPower& command);

void AddPowerCommands(CommandBook& book);

}  // namespace game
