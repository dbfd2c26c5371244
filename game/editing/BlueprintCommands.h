#pragma once
#include "game/core/Command.h"
#include "game/core/GridSize.h"
#include "game/editing/Blueprint.h"

namespace game {

// Blueprints: a rectangle of the open factory read out as a text, and a
// text set down again, in this factory or another, as one edit.

// Reads the buildings lying wholly inside the rectangle between (x1, y1)
// and (x2, y2) (any two opposite corners), with their facings, settings
// and the wires between them; answers the blueprint's text. Changes
// nothing.
struct CopyBlueprintCommand {
  static constexpr const char* kName = "copyBlueprint";
  TileKey corner = kNoTile, otherCorner = kNoTile;
  static Result<CopyBlueprintCommand> FromFields(const CommandFields& fields);
};

// Sets the blueprint `text` down with its rectangle's lowest corner at
// (x, y): every building, facing, setting and wire, as one step for undo.
// A screen that holds the blueprint already posts it without its text.
struct PasteBlueprintCommand {
  static constexpr const char* kName = "pasteBlueprint";
  Blueprint blueprint;
  TileKey corner = kNoTile;
  // Read from the text; a text that is no blueprint is refused here.
  static Result<PasteBlueprintCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const CopyBlueprintCommand& c);
CommandResult ApplyCommand(Session& session, const CopyBlueprintCommand& c);
CommandResult CheckCommand(Session& session, const PasteBlueprintCommand& c);
void ApplyCommand(Session& session, const PasteBlueprintCommand& c);

void AddBlueprintCommands(CommandBook& book);

}  // namespace game
