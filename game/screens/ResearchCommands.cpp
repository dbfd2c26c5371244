/*
 * Checks and carries out the research of one tech tree node. CheckCommand and ApplyCommand both go
 * through PlanResearch, which reads the shared DataHandler and yields either a refusal text or the
 * node's record. Applying then pays, records the node, runs its effects and saves. It does not
 * test the plan again, so the same command must have passed the check against the same state
 * first.
 */
#include "game/screens/ResearchCommands.h"

#include "game/content/TechNodeInfo.h"
#include "game/content/TechSO.h"
#include "game/research/TechTreeEffects.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

using namespace ResearchRefusal;

Result<const TechSO*> PlanResearch(const ResearchCommand& c) {
  using Plan = Result<const TechSO*>;
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return Plan::Fail("the game has not started");
  const TechSO* node = TechNodeInfo::GetTechNodeInfo(c.node);
  if (node == nullptr) return Plan::Fail(kUnknownNode);
  if (data->unlockedTechNodes.Contains(node->GetId())) return Plan::Fail(kResearched);
  // The stars are asked first: a node both too dear and out of order
  // reports the stars.
  if (data->contractStars - node->GetCost() < 0) return Plan::Fail(kNotEnoughStars);
  // Every dependency has to be researched, not just one of them; a node with no dependencies
  // passes straight through.
  for (int needed : node->GetDependencies()) {
    if (!data->unlockedTechNodes.Contains(needed)) return Plan::Fail(kMissingDependency);
  }
  return node;
}

}  // namespace

Result<ResearchCommand> ResearchCommand::FromFields(const CommandFields& fields) {
  Result<int> node = IntField(fields, "node");
  if (!node) return Result<ResearchCommand>::Fail(node.error());
  return ResearchCommand{*node};
}

CommandResult CheckCommand(Session&, const ResearchCommand& c) { return CommandResult::Of(PlanResearch(c)); }

void ApplyCommand(Session& session, const ResearchCommand& c) {
  // Unwraps the result and then the pointer inside it, so a refused plan must not get this far.
  const TechSO& node = **PlanResearch(c);
  DataHandler& data = *DataHandler::Instance();
  data.contractStars -= node.GetCost();
  data.unlockedTechNodes.Add(node.GetId());
  TechTreeEffects::HandleResearchEffects(node.GetId());
  // Granted again on every research; the platform keeps it once.
  GameServices::ReportAchievement(session, GameServiceIds::achievement_new_technology);
  data.Save(false);
}

void AddResearchCommands(CommandBook& book) { book.Add<ResearchCommand>(); }

}  // namespace game
