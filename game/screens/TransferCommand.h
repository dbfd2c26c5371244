#pragma once
#include "game/core/Command.h"

namespace game {

// Moves `amount` of item `item` between the main warehouse and the open
// factory's own stock: a positive amount goes into the factory, a negative
// one back into the main warehouse. The amount is checked against what the
// source holds now, not when the slider was set, so a transfer never moves
// more than is there (removal stops at zero, and the destination would
// otherwise get items made from nothing). Saves.
struct Transfer {
  static constexpr const char* kName = "transfer";
  int item = -1;
  double amount = 0;
  static Result<Transfer> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const Transfer& command);
void ApplyCommand(Session& session, const Transfer& command);

// The amount the transfer slider stands for, from the amounts held at the
// moment it is confirmed: `slider` is a signed share of the source (up to
// all of the main warehouse's towards the factory, of the factory's stock
// towards the main warehouse).
double GetTransferAmount(double slider, double factoryAmount, double warehouseAmount);

void AddTransferCommands(CommandBook& book);

namespace TransferRefusal {
inline constexpr const char* kUnknownItem = "No such item!";
inline constexpr const char* kNothingToMove = "Nothing to transfer!";
inline constexpr const char* kNoOpenFactory = "No factory is open!";
inline constexpr const char* kNotEnoughItems = "Not Enough Items!";
}  // namespace TransferRefusal

}  // namespace game
