#pragma once
#include <functional>

#include "game/core/Command.h"
#include "game/core/GridSize.h"

namespace game {

// The edits of the open factory, each one confirmed edit: the editing
// modes post them when the player confirms, the driver by name. Each one
// changes the grid through the tiles' own operations, stores the layout,
// saves, and can be undone.

// Puts a building down with its first tile at (x, y); a larger building
// that does not fit there goes to the first spot around it that it fits,
// as a tap does, and always faces up. `rotation` turns a one-tile
// building that turns.
struct PlaceCommand {
  static constexpr const char* kName = "place";
  int building = -1;
  TileKey at = kNoTile;
  int rotation = 0;
  static Result<PlaceCommand> FromFields(const CommandFields& fields);
};

// Takes away the building covering (x, y), any of its tiles; what it held
// goes to the factory's own stock.
struct RemoveCommand {
  static constexpr const char* kName = "remove";
  TileKey at = kNoTile;
  static Result<RemoveCommand> FromFields(const CommandFields& fields);
};

// Picks up the building covering (x, y) and sets it down by a tap on
// (toX, toY): its new first tile, or for a larger building the first spot
// around it that it fits, its own old tiles not counting.
struct MoveCommand {
  static constexpr const char* kName = "move";
  TileKey at = kNoTile;
  TileKey to = kNoTile;
  static Result<MoveCommand> FromFields(const CommandFields& fields);
};

// Turns the tile (x, y) of a building that turns to `rotation`.
struct RotateCommand {
  static constexpr const char* kName = "rotate";
  TileKey at = kNoTile;
  int rotation = 0;
  static Result<RotateCommand> FromFields(const CommandFields& fields);
};

// Undoes the open factory's last edit, or redoes the last one undone.
struct UndoCommand {
  static constexpr const char* kName = "undo";
  static Result<UndoCommand> FromFields(const CommandFields&) { return UndoCommand{}; }
};
struct RedoCommand {
  static constexpr const char* kName = "redo";
  static Result<RedoCommand> FromFields(const CommandFields&) { return RedoCommand{}; }
};

CommandResult CheckCommand(Session& session, const PlaceCommand& command);
void ApplyCommand(Session& session, const PlaceCommand& command);
CommandResult CheckCommand(Session& session, const RemoveCommand& command);
void ApplyCommand(Session& session, const RemoveCommand& command);
CommandResult CheckCommand(Session& session, const MoveCommand& command);
void ApplyCommand(Session& session, const MoveCommand& command);
CommandResult CheckCommand(Session& session, const RotateCommand& command);
void ApplyCommand(Session& session, const RotateCommand& command);
CommandResult CheckCommand(Session& session, const UndoCommand& command);
void ApplyCommand(Session& session, const UndoCommand& command);
CommandResult CheckCommand(Session& session, const RedoCommand& command);
void ApplyCommand(Session& session, const RedoCommand& command);

void AddEditCommands(CommandBook& book);

// The refusals, as the error pop-up shows them.
class FactoryData;
// The open factory, or null before the game has started.
FactoryData* OpenFactory();
class BuildingFunctionSaveData;
class BuildingSO;
// The building covering a tile of the open factory, for the commands that
// change its settings: its first tile, definition and wiring record.
struct PlacedBuilding {
  TileKey first = kNoTile;
  const BuildingSO* building = nullptr;
  BuildingFunctionSaveData* record = nullptr;
};
Result<PlacedBuilding> FindPlacedBuilding(TileKey at);
// Makes `change` to the building's wires or setting as one edit that undo
// and redo take back and make again, then stores the layout.
void RecordSettingsEdit(Session& session, const PlacedBuilding& building, const std::function<void()>& change);
// Two whole-number fields read as a tile.
Result<TileKey> TileFields(const CommandFields& fields, const char* x, const char* y);

namespace EditRefusal {
inline constexpr const char* kOffGrid = "Outside the grid!";
inline constexpr const char* kNoRoom = "No room there!";
inline constexpr const char* kUnknownBuilding = "No such building!";
inline constexpr const char* kLocked = "Not unlocked yet!";
inline constexpr const char* kNothingThere = "Nothing there!";
inline constexpr const char* kDoesNotTurn = "This building does not turn!";
inline constexpr const char* kBadRotation = "Rotation must be 0 to 3!";
inline constexpr const char* kAlreadyThere = "It already stands there!";
inline constexpr const char* kNothingToUndo = "Nothing to undo!";
inline constexpr const char* kNothingToRedo = "Nothing to redo!";
inline constexpr const char* kCannotUndo = "The factory has changed since!";
inline constexpr const char* kNotStarted = "the game has not started";
}  // namespace EditRefusal

}  // namespace game
