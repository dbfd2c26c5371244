/*
 * Checks and carries out the contract menu's commands, and pays out what adverts earn there. A
 * CheckCommand reads the game data and answers Done or a refusal with its text; the matching
 * ApplyCommand does the work without checking again, so it must follow a Done. The two advert
 * functions are not in the command book and make their own checks before they pay.
 */
#include "game/screens/ContractCommands.h"

#include "game/screens/ContractCompletion.h"
#include "game/screens/ContractGenerator.h"
#include "game/screens/ContractSlots.h"
#include "game/simulation/DataHandler.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

namespace {
constexpr const char* kNotStarted = "the game has not started";
}  // namespace

Result<TurnIn> TurnIn::FromFields(const CommandFields& fields) {
  Result<int> contract = IntField(fields, "contract");
  if (!contract) return Result<TurnIn>::Fail(contract.error());
  return TurnIn{*contract};
}

CommandResult CheckCommand(Session&, const TurnIn& command) {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return CommandResult::Refused(kNotStarted);
  // Must come before the lookups below, which index the contracts unchecked: with 3 contracts, 0
  // to 2 pass, while 3 and the default -1 are refused.
  if (command.contract < 0 || command.contract >= static_cast<int>(data->contractData.size())) {
    return CommandResult::Refused("No such contract!");
  }
  if (data->contractData[command.contract].IsCompleted()) return CommandResult::Refused("Contract already completed!");
  if (!HasEnoughItems(*data, command.contract)) return CommandResult::Refused("Not Enough Items!");
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const TurnIn& command) {
  DataHandler& data = *DataHandler::Instance();
  for (const auto& [id, amount] : data.contractData[command.contract].GetRequiredItems()) {
    ProductionStatistics::Of(session).Record(kMainWarehouse, id, Figure::Used, amount);
  }
  RemoveItems(data, command.contract);
  ContractData& contract = data.contractData[command.contract];
  // Stars, value and the completed mark are all set before AfterContractCompleted, because that
  // call saves: a save made earlier could hold the reward with the contract still open.
  data.contractStars += contract.GetReward();
  data.contractValueCompleted += contract.GetValue();
  contract.SetCompleted();
  AfterContractCompleted(session);
}

CommandResult CheckCommand(Session&, const RefreshContracts&) {
  return DataHandler::Instance() ? CommandResult::Done() : CommandResult::Refused(kNotStarted);
}

void ApplyCommand(Session& session, const RefreshContracts&) {
  ContractGenerator::GenerateNewContracts(session, ContractSlots::Of(session).count);
}

CommandResult CheckCommand(Session&, const CollectContractBonus&) {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return CommandResult::Refused(kNotStarted);
  if (!AllContractsCompleted(*data)) return CommandResult::Refused("Complete every contract first!");
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const CollectContractBonus&) {
  DataHandler& data = *DataHandler::Instance();
  // Paid before the new set is made, since GenerateNewContracts overwrites the bonus with the new
  // set's.
  data.contractStars += data.allContractCompletionBonus;
  ContractGenerator::GenerateNewContracts(session, ContractSlots::Of(session).count);
}

// Checks the slot itself, as no CheckCommand runs before it. On false nothing has changed, so the
// caller can skip its redraw.
bool CompleteContractByAdvert(Session& session, int contract) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr || contract < 0 || contract >= static_cast<int>(data->contractData.size())) return false;
  ContractData& completed = data->contractData[contract];
  if (completed.IsCompleted()) return false;
  data->contractStars += completed.GetReward();
  completed.SetCompleted();
  AfterContractCompleted(session);
  return true;
}

// Does not ask whether the contracts are completed, unlike CollectContractBonus. The order matters
// here too: the old bonus is gone once the new set exists.
void PayBonusAndReplaceContracts(Session& session) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  data->contractStars += data->allContractCompletionBonus;
  ContractGenerator::GenerateNewContracts(session, ContractSlots::Of(session).count);
}

void AddContractCommands(CommandBook& book) {
  book.Add<TurnIn>();
  book.Add<RefreshContracts>();
  book.Add<CollectContractBonus>();
}

}  // namespace game
