#pragma once
#include <string>
#include <vector>

#include "game/core/Command.h"

namespace game {

class DataHandler;

// The commands of the factory screen: buying factories and active slots
// with stars, naming a factory, picking its icon, switching it on and off
// and opening it on the grid. Every refusal changes nothing.

// Buys a new factory for GetNextFactoryCost(factoriesBought) stars: it gets
// the next id after the largest, the default name and icon, and starts
// inactive. The next save keeps it.
struct BuyFactory {
  static constexpr const char* kName = "buyFactory";
  static Result<BuyFactory> FromFields(const CommandFields&) { return BuyFactory{}; }
};

// Buys one more active slot for GetNextActiveSlotCost(activeSlotsBought)
// stars. The slots full is asked before the stars.
struct BuySlot {
  static constexpr const char* kName = "buySlot";
  static Result<BuySlot> FromFields(const CommandFields&) { return BuySlot{}; }
};

// Names a factory; the name is shown wherever the factory is, and saved.
struct RenameFactory {
  static constexpr const char* kName = "renameFactory";
  int factory = -1;
  std::string name;
  static Result<RenameFactory> FromFields(const CommandFields& fields);
};

// Gives a factory one of the icons of the icon picker, and saves.
struct SetFactoryIcon {
  static constexpr const char* kName = "setFactoryIcon";
  int factory = -1;
  std::string icon;
  static Result<SetFactoryIcon> FromFields(const CommandFields& fields);
};

// Switches a factory on while a slot is free: it then uses power and
// produces in the background. The budget is not asked; when it runs short,
// production stops everywhere until power is bought or a factory is
// switched off.
struct ActivateFactory {
  static constexpr const char* kName = "activateFactory";
  int factory = -1;
  static Result<ActivateFactory> FromFields(const CommandFields& fields);
};

// Switches a factory off: its power goes back to the budget.
struct DeactivateFactory {
  static constexpr const char* kName = "deactivateFactory";
  int factory = -1;
  static Result<DeactivateFactory> FromFields(const CommandFields& fields);
};

// Shows a factory on the grid, active or not. What the buildings of the
// factory left behind held goes back into that factory's own stock.
struct OpenFactoryCommand {
  static constexpr const char* kName = "openFactory";
  int factory = -1;
  static Result<OpenFactoryCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const BuyFactory& command);
void ApplyCommand(Session& session, const BuyFactory& command);
CommandResult CheckCommand(Session& session, const BuySlot& command);
void ApplyCommand(Session& session, const BuySlot& command);
CommandResult CheckCommand(Session& session, const RenameFactory& command);
void ApplyCommand(Session& session, const RenameFactory& command);
CommandResult CheckCommand(Session& session, const SetFactoryIcon& command);
void ApplyCommand(Session& session, const SetFactoryIcon& command);
CommandResult CheckCommand(Session& session, const ActivateFactory& command);
void ApplyCommand(Session& session, const ActivateFactory& command);
CommandResult CheckCommand(Session& session, const DeactivateFactory& command);
void ApplyCommand(Session& session, const DeactivateFactory& command);
CommandResult CheckCommand(Session& session, const OpenFactoryCommand& command);
void ApplyCommand(Session& session, const OpenFactoryCommand& command);

void AddFactoryCommands(CommandBook& book);

// The active slots: the first one, those bought and the five every player
// holds from the start, never more than GetMaxActiveFactories.
int GetActiveSlots(const DataHandler& data);

// The icons a factory may take, in the icon picker's order: the pictures
// of the final, component, refined and raw items, then of the buildings.
std::vector<std::string> GetFactoryIconPaths(Session& session);

// The longest name a factory takes, in letters.
inline constexpr int kMaxFactoryNameLength = 20;

namespace FactoryRefusal {
inline constexpr const char* kNotEnoughStars = "Not Enough<sprite=0>";
inline constexpr const char* kMaxSlots = "Max Active Slots Purchased";
inline constexpr const char* kNoFreeSlot = "No open active factory slots!";
inline constexpr const char* kUnknownFactory = "No such factory!";
inline constexpr const char* kEmptyName = "The name is empty!";
inline constexpr const char* kLongName = "Names are at most 20 letters!";
inline constexpr const char* kBadName = "The name is not readable text!";
inline constexpr const char* kUnknownIcon = "No such icon!";
inline constexpr const char* kActiveAlready = "It is active already!";
inline constexpr const char* kInactiveAlready = "It is inactive already!";
}  // namespace FactoryRefusal

}  // namespace game
