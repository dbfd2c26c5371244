/*
 * Checks and carries out the purchase of a power upgrade; the check has to pass before the apply,
 * which tests neither the price nor a null DataHandler.
 */
#include "game/simulation/PowerCommands.h"

#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/PowerBudget.h"

namespace game {

namespace {
double PriceOfNextUpgrade(const DataHandler& data) {
  return BalanceVariables::GetContractStarCostPerUpgrade(data.powerUpgradesBought);
}
}  // namespace

CommandResult CheckCommand(Session&, const BuyPower&) {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return CommandResult::Refused("the game has not started");
  if (data->contractStars - PriceOfNextUpgrade(*data) < 0) return CommandResult::Refused("Not Enough<sprite=0>");
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const BuyPower&) {
  DataHandler& data = *DataHandler::Instance();
  // Price and increment both go by the count before the purchase: owning 2, the player pays and
  // gains the figures for 2, then owns 3.
  const int n = data.powerUpgradesBought;
  data.contractStars -= PriceOfNextUpgrade(data);
  data.powerUpgradesBought = n + 1;
  PowerBudget::Of(session).totalPower += PowerBudget::GetUpgradeIncrement(n);
  data.Save(false);
}

void AddPowerCommands(CommandBook& book) { book.Add<BuyPower>(); }

}  // namespace game
