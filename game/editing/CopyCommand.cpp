/*
 * Carries settings from one placed building to another as a command. FromFields reads the request,
 * PlanCopy finds both buildings and refuses unlike ones, and ApplyCommand runs Copy inside
 * RecordSettingsEdit, so that the change can be undone. ApplyCommand takes the plan's value
 * without testing it, so CheckCommand must have passed on the same grid.
 */
#include "game/editing/CopyCommand.h"

#include <string>
#include <vector>

#include "game/editing/EditCommands.h"
#include "game/editing/WiringScan.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

Result<std::pair<PlacedBuilding, PlacedBuilding>> PlanCopy(const CopyCommand& c) {
  using Plan = Result<std::pair<PlacedBuilding, PlacedBuilding>>;
  Result<PlacedBuilding> source = FindPlacedBuilding(c.from);
  if (!source) return Plan::Fail(source.error());
  Result<PlacedBuilding> target = FindPlacedBuilding(c.to);
  if (!target) return Plan::Fail(target.error());
  if (source->building != target->building) return Plan::Fail(CopyRefusal::kOtherBuilding);
  return std::pair{*source, *target};
}

void Copy(const CopyCommand& c, const PlacedBuilding& source, const PlacedBuilding& target) {
  // The source's wires first: the target may be the source itself.
  const std::vector<TileKey> inputs = source.record->GetInputTiles();
  const std::vector<int> inputDistances = source.record->powerForInputs;
  const TileKey output = source.record->GetOutputTile();
  const int outputDistance = source.record->powerForOutput;
  // The shift between the two first tiles: from (2, 3) to (7, 3) it is dx = 5, dy = 0, and an
  // input at (2, 4) becomes (7, 4).
  const int dx = target.first.first - source.first.first, dy = target.first.second - source.first.second;
  BuildingFunctionSaveData& to = *target.record;
  // The target's output after the copy: the source's moved, or its own.
  TileKey newOutput = to.GetOutputTile();
  if (c.output && output != kNoTile && TakesAWire({output.first + dx, output.second + dy})) {
    newOutput = {output.first + dx, output.second + dy};
  }
  // The old output comes off before the inputs go on, because a moved input may land on the tile
  // it held.
  if (to.GetOutputTile() != kNoTile && newOutput != to.GetOutputTile()) to.RemoveOutputTile();
  if (c.inputs) {
    to.ClearInputTiles();
    // Stops at the shorter list, so no input is added without its distance.
    for (std::size_t i = 0; i < inputs.size() && i < inputDistances.size(); ++i) {
      const TileKey p{inputs[i].first + dx, inputs[i].second + dy};
      // A belt cannot both feed a building and take its products.
      if (TakesAWire(p) && p != newOutput) to.AddInputTile(p, inputDistances[i]);
    }
  }
  // An output that stays on its tile also keeps its own distance; the source's distance is written
  // only along with a new tile.
  if (newOutput != kNoTile && to.GetOutputTile() != newOutput) to.SetOutputTile(newOutput, outputDistance);
  if (c.setting) to.SetSaveId(source.record->GetSaveId());
}

}  // namespace

Result<CopyCommand> CopyCommand::FromFields(const CommandFields& fields) {
  CopyCommand c;
  Result<TileKey> from = TileFields(fields, "x", "y");
  if (!from) return Result<CopyCommand>::Fail(from.error());
  Result<TileKey> to = TileFields(fields, "toX", "toY");
  if (!to) return Result<CopyCommand>::Fail(to.error());
  c.from = *from;
  c.to = *to;
  auto what = fields.find("what");
  if (what == fields.end() || !what->is_array()) return Result<CopyCommand>::Fail("\"what\" must be a list");
  for (const auto& entry : *what) {
    // An entry that is not a string becomes "" and ends in the refusal below.
    const std::string name = entry.is_string() ? entry.get<std::string>() : "";
    // Both words set one flag, as recipe and item are the same save id in the record.
    if (name == "recipe" || name == "item") c.setting = true;
    else if (name == "inputs") c.inputs = true;
    else if (name == "output") c.output = true;
    else return Result<CopyCommand>::Fail("\"what\" lists recipe, item, inputs or output, not " + entry.dump());
  }
  if (!c.setting && !c.inputs && !c.output) return Result<CopyCommand>::Fail(CopyRefusal::kNothingToCopy);
  return c;
}

CommandResult CheckCommand(Session&, const CopyCommand& c) { return CommandResult::Of(PlanCopy(c)); }

void ApplyCommand(Session& session, const CopyCommand& c) {
  const auto plan = *PlanCopy(c);
  RecordSettingsEdit(session, plan.second, [&c, &plan] { Copy(c, plan.first, plan.second); });
}

void AddCopyCommand(CommandBook& book) { book.Add<CopyCommand>(); }

}  // namespace game
