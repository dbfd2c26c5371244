#pragma once
#include "game/core/Command.h"
#include "game/core/GridSize.h"

namespace game {

// Wiring a building of the open factory to the conveyors it reaches: the
// wiring screen posts these on each tap, the driver by name. (x, y) is
// any tile of the building; a wire's distance, and so its power cost, is
// how far out the conveyor lies.

// The conveyor at (fromX, fromY) feeds the building.
struct WireInputCommand {
  static constexpr const char* kName = "wireInput";
  TileKey at = kNoTile;
  TileKey from = kNoTile;
  static Result<WireInputCommand> FromFields(const CommandFields& fields);
};

// The conveyor at (toX, toY) takes the building's products.
struct WireOutputCommand {
  static constexpr const char* kName = "wireOutput";
  TileKey at = kNoTile;
  TileKey to = kNoTile;
  static Result<WireOutputCommand> FromFields(const CommandFields& fields);
};

// The building's inputs and output are all taken off.
struct UnwireCommand {
  static constexpr const char* kName = "unwire";
  TileKey at = kNoTile;
  static Result<UnwireCommand> FromFields(const CommandFields& fields);
};

// The conveyor at (fromX, fromY) no longer feeds the building.
struct UnwireInputCommand {
  static constexpr const char* kName = "unwireInput";
  TileKey at = kNoTile;
  TileKey from = kNoTile;
  static Result<UnwireInputCommand> FromFields(const CommandFields& fields);
};

// The building's output is taken off.
struct UnwireOutputCommand {
  static constexpr const char* kName = "unwireOutput";
  TileKey at = kNoTile;
  static Result<UnwireOutputCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const WireInputCommand& c);
void ApplyCommand(Session& session, const WireInputCommand& c);
CommandResult CheckCommand(Session& session, const WireOutputCommand& c);
void ApplyCommand(Session& session, const WireOutputCommand& c);
CommandResult CheckCommand(Session& session, const UnwireCommand& c);
void ApplyCommand(Session& session, const UnwireCommand& c);
CommandResult CheckCommand(Session& session, const UnwireInputCommand& c);
void ApplyCommand(Session& session, const UnwireInputCommand& c);
CommandResult CheckCommand(Session& session, const UnwireOutputCommand& c);
void ApplyCommand(Session& session, const UnwireOutputCommand& c);

void AddWiringCommands(CommandBook& book);

namespace WiringRefusal {
inline constexpr const char* kTakesNoWires = "Belts link by facing, not by wires!";
inline constexpr const char* kOutOfReach = "No belt within reach there!";
inline constexpr const char* kNoInputs = "It takes no inputs!";
inline constexpr const char* kInputsFull = "No more inputs!";
inline constexpr const char* kNoOutput = "It has no output!";
inline constexpr const char* kOutputTaken = "It has an output already!";
inline constexpr const char* kWiredAlready = "That belt is wired to it already!";
inline constexpr const char* kNotAnInput = "That belt does not feed it!";
inline constexpr const char* kNoOutputSet = "It has no output wired!";
}  // namespace WiringRefusal

}  // namespace game
