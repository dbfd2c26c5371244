#pragma once
#include "game/core/Command.h"
#include "game/core/GridSize.h"

namespace game {

// What a building of the open factory makes, as its inspector chooses it
// and the driver posts it by name; (x, y) is any tile of the building.

// A spawner makes `item`, one of the items it can make.
struct SetItemCommand {
  static constexpr const char* kName = "setItem";
  TileKey at = kNoTile;
  int item = -1;
  static Result<SetItemCommand> FromFields(const CommandFields& fields);
};

// A crafter runs `recipe`, one of the recipes of its unlocked categories;
// a power plant one of its own recipes.
struct SetRecipeCommand {
  static constexpr const char* kName = "setRecipe";
  TileKey at = kNoTile;
  int recipe = -1;
  static Result<SetRecipeCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const SetItemCommand& c);
void ApplyCommand(Session& session, const SetItemCommand& c);
CommandResult CheckCommand(Session& session, const SetRecipeCommand& c);
void ApplyCommand(Session& session, const SetRecipeCommand& c);

void AddSettingCommands(CommandBook& book);

class BuildingSO;
// Why `building` cannot make `setting` (a recipe or item id), or null when
// it can: the refusals of setItem and setRecipe, "Not unlocked yet!" when
// only a locked recipe category offers it.
const char* SettingRefusalFor(const BuildingSO& building, int setting);
// Gives `building` the setting (checked before), registering a recipe
// category unlocked from the start the first time a crafter offers it.
class BuildingFunctionSaveData;
void ApplySetting(const BuildingSO& building, BuildingFunctionSaveData& record, int setting);

namespace SettingRefusal {
inline constexpr const char* kMakesNoItems = "It makes no items!";
inline constexpr const char* kCannotMakeItem = "It cannot make that!";
inline constexpr const char* kRunsNoRecipes = "It runs no recipes!";
inline constexpr const char* kNotOffered = "It does not offer that recipe!";
inline constexpr const char* kRecipeLocked = "Not unlocked yet!";
}  // namespace SettingRefusal

}  // namespace game
