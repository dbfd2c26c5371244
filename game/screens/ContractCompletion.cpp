/*
 * Shared steps for completing a contract: testing and taking its items in the warehouse, then
 * counting, reporting and saving the completion. RemoveItems does not test the stock itself, so
 * HasEnoughItems has to come first.
 */
#include "game/screens/ContractCompletion.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

// The achievement earned by the completion that follows `before` earlier ones.
const char* AchievementAfter(std::int64_t before) {
  // The cases are counts before this completion, so 9 matches the tenth contract. Each is matched
  // exactly, so a count that jumps past one does not earn it.
  switch (before) {
    case 0: return GameServiceIds::achievement_first_shipment;
    case 9: return GameServiceIds::achievement_getting_established;
    case 999: return GameServiceIds::achievement_contract_wizard;
    case 9'999'999: return GameServiceIds::achievement_legendary_manufacturer;
    default: return nullptr;
  }
}

}  // namespace

bool HasEnoughItems(const DataHandler& data, int index) {
  // Amounts are summed by item first: two entries of 5 for one item need 10, though a stock of 7
  // would cover either alone.
  std::map<int, double> asked;
  for (const auto& [id, amount] : data.contractData.at(index).GetRequiredItems()) asked[id] += amount;
  return std::all_of(asked.begin(), asked.end(), [&data](const auto& entry) {
    return data.warehouseInventory.GetAmount(entry.first) >= entry.second;
  });
}

void RemoveItems(DataHandler& data, int index) {
  for (const auto& [id, amount] : data.contractData.at(index).GetRequiredItems()) {
    data.warehouseInventory.RemoveFromInventory(id, amount);
  }
}

bool AllContractsCompleted(const DataHandler& data) {
  // all_of is true for an empty range, so without the first test an empty set would count as
  // completed and its bonus could be collected.
  return !data.contractData.empty() && std::all_of(data.contractData.begin(), data.contractData.end(),
                                                   [](const ContractData& c) { return c.IsCompleted(); });
}

void AfterContractCompleted(Session& session) {
  DataHandler& data = *DataHandler::Instance();
  const std::int64_t before = data.completedContracts;
  data.completedContracts = before + 1;
  if (const char* achievement = AchievementAfter(before)) GameServices::ReportAchievement(session, achievement);
  GameServices::ReportScore(session, GameServiceIds::leaderboard_contracts_completed, data.completedContracts);
  // Saved after the count is raised, so the save includes this completion.
  data.Save(false);
}

}  // namespace game
