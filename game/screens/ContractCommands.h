#pragma once
#include "game/core/Command.h"

namespace game {

// Turns contract `contract` (its slot, from 0) in: takes its items out of
// the main warehouse, pays its reward, adds its value to the value
// completed (which sizes later contracts), marks it completed and counts
// the completion. Refused with "Not Enough Items!" when the warehouse is
// short, and for a contract already completed (it would pay again).
struct TurnIn {
  static constexpr const char* kName = "turnIn";
  int contract = -1;
  static Result<TurnIn> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const TurnIn& command);
void ApplyCommand(Session& session, const TurnIn& command);

// Replaces the whole set, completed contracts or not, by a new one; no
// bonus is paid.
struct RefreshContracts {
  static constexpr const char* kName = "refreshContracts";
  static Result<RefreshContracts> FromFields(const CommandFields&) { return RefreshContracts{}; }
};
CommandResult CheckCommand(Session& session, const RefreshContracts& command);
void ApplyCommand(Session& session, const RefreshContracts& command);

// With every contract of the set completed: pays the set's bonus and
// brings a new set.
struct CollectContractBonus {
  static constexpr const char* kName = "collectContractBonus";
  static Result<CollectContractBonus> FromFields(const CommandFields&) { return CollectContractBonus{}; }
};
CommandResult CheckCommand(Session& session, const CollectContractBonus& command);
void ApplyCommand(Session& session, const CollectContractBonus& command);

// What a rewarded advert pays in the contract menu; not a player's
// command but the advertising service's payout. A contract completed by an
// advert pays its reward and counts as a completion, takes no items and
// adds nothing to the value completed; false when there is no such open
// contract.
bool CompleteContractByAdvert(Session& session, int contract);
// The bonus of the set being replaced, paid, and the new set brought in
// the same step, so that the save after the reward holds both.
void PayBonusAndReplaceContracts(Session& session);

void AddContractCommands(CommandBook& book);

}  // namespace game
