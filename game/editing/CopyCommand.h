#pragma once
#include "game/core/Command.h"
#include "game/core/GridSize.h"

namespace game {

// Copies the settings of the building at (x, y) onto the building of the
// same id at (toX, toY), any tiles of them, as the copy screen does on a
// tap: `what` lists "recipe" or "item" (what it makes), "inputs" (the
// source's inputs moved with the building, replacing the target's) and
// "output" (the source's output moved likewise; kept when the source has
// none). A moved wire keeps its stored distance; one that would end off a
// plain conveyor's own tile is left out.
struct CopyCommand {
  static constexpr const char* kName = "copy";
  TileKey from = kNoTile;
  TileKey to = kNoTile;
  bool setting = false, inputs = false, output = false;
  static Result<CopyCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const CopyCommand& c);
void ApplyCommand(Session& session, const CopyCommand& c);

void AddCopyCommand(CommandBook& book);

namespace CopyRefusal {
inline constexpr const char* kOtherBuilding = "Settings copy only onto the same building!";
inline constexpr const char* kNothingToCopy = "Nothing chosen to copy!";
}  // namespace CopyRefusal

}  // namespace game
