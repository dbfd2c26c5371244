#pragma once
#include "game/core/Command.h"

namespace game {

// Researches node `node` of the tech tree: its cost in stars is paid, it
// joins the researched nodes and its effect (a building or a recipe group
// unlocked) applies at once; the game is saved. Refused, with nothing
// changed, for an unknown node, one researched already, too few stars
// (asked before the prerequisites) and a prerequisite not researched.
struct ResearchCommand {
  static constexpr const char* kName = "research";
  int node = -1;
  static Result<ResearchCommand> FromFields(const CommandFields& fields);
};

CommandResult CheckCommand(Session& session, const ResearchCommand& command);
void ApplyCommand(Session& session, const ResearchCommand& command);

void AddResearchCommands(CommandBook& book);

namespace ResearchRefusal {
inline constexpr const char* kUnknownNode = "No such research!";
inline constexpr const char* kResearched = "Already researched!";
inline constexpr const char* kNotEnoughStars = "Not Enough<sprite=0>";
inline constexpr const char* kMissingDependency = "Not all dependencies are unlocked!";
}  // namespace ResearchRefusal

}  // namespace game
