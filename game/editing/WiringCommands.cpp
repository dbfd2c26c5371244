#include "game/editing/WiringCommands.h"

#include "game/editing/EditCommands.h"
#include "game/editing/WiringScan.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

using namespace WiringRefusal;

// The building to wire: its first tile, definition, limits and record.
struct Wired {
  PlacedBuilding placed;
  WiringLimits limits;
};

Result<Wired> FindWired(TileKey at) {
  Result<PlacedBuilding> found = FindPlacedBuilding(at);
  if (!found) return Result<Wired>::Fail(found.error());
  if (found->building->GetBuildingType() == BuildingKind::Conveyor) return Result<Wired>::Fail(kTakesNoWires);
  return Wired{*found, LimitsOf(*found->building)};
}

// The building, and the wire's distance to `conveyor` (refused when it is
// out of reach or wired to the building already).
Result<std::pair<Wired, int>> PlanWire(TileKey at, TileKey conveyor, bool input) {
  using Plan = Result<std::pair<Wired, int>>;
  Result<Wired> wired = FindWired(at);
  if (!wired) return Plan::Fail(wired.error());
  const BuildingFunctionSaveData& record = *wired->placed.record;
  if (input && wired->limits.maxInputs <= 0) return Plan::Fail(kNoInputs);
  if (!input && wired->limits.maxOutputs <= 0) return Plan::Fail(kNoOutput);
  if (!IsOnGrid(conveyor)) return Plan::Fail(EditRefusal::kOffGrid);
  const int distance = WireDistance(ReachableConveyors(wired->placed.first), conveyor);
  if (distance == 0) return Plan::Fail(kOutOfReach);
  if (record.IsInputTile(conveyor) || record.GetOutputTile() == conveyor) return Plan::Fail(kWiredAlready);
  if (input && static_cast<int>(record.GetInputTiles().size()) >= wired->limits.maxInputs) return Plan::Fail(kInputsFull);
  if (!input && record.GetOutputTile() != kNoTile) return Plan::Fail(kOutputTaken);
  return std::pair{*wired, distance};
}

}  // namespace

Result<WireInputCommand> WireInputCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<WireInputCommand>::Fail(at.error());
  Result<TileKey> from = TileFields(fields, "fromX", "fromY");
  if (!from) return Result<WireInputCommand>::Fail(from.error());
  return WireInputCommand{*at, *from};
}

Result<WireOutputCommand> WireOutputCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<WireOutputCommand>::Fail(at.error());
  Result<TileKey> to = TileFields(fields, "toX", "toY");
  if (!to) return Result<WireOutputCommand>::Fail(to.error());
  return WireOutputCommand{*at, *to};
}

Result<UnwireCommand> UnwireCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<UnwireCommand>::Fail(at.error());
  return UnwireCommand{*at};
}

CommandResult CheckCommand(Session&, const WireInputCommand& c) { return CommandResult::Of(PlanWire(c.at, c.from, true)); }

void ApplyCommand(Session& session, const WireInputCommand& c) {
  const auto plan = *PlanWire(c.at, c.from, true);
  BuildingFunctionSaveData* record = plan.first.placed.record;
  const int distance = plan.second;
  RecordSettingsEdit(session, plan.first.placed, [&] { record->AddInputTile(c.from, distance); });
}

CommandResult CheckCommand(Session&, const WireOutputCommand& c) { return CommandResult::Of(PlanWire(c.at, c.to, false)); }

void ApplyCommand(Session& session, const WireOutputCommand& c) {
  const auto plan = *PlanWire(c.at, c.to, false);
  BuildingFunctionSaveData* record = plan.first.placed.record;
  const int distance = plan.second;
  RecordSettingsEdit(session, plan.first.placed, [&] { record->SetOutputTile(c.to, distance); });
}

CommandResult CheckCommand(Session&, const UnwireCommand& c) { return CommandResult::Of(FindWired(c.at)); }

void ApplyCommand(Session& session, const UnwireCommand& c) {
  const PlacedBuilding placed = FindWired(c.at)->placed;
  RecordSettingsEdit(session, placed, [&] {
    BuildingFunctionSaveData& record = *placed.record;
    // Taken off one by one, as taps would: each wire's power goes with it.
    while (!record.GetInputTiles().empty()) record.RemoveInputTile(record.GetInputTiles().back());
    if (record.GetOutputTile() != kNoTile) record.RemoveOutputTile();
  });
}

void AddWiringCommands(CommandBook& book) {
  book.Add<WireInputCommand>();
  book.Add<WireOutputCommand>();
  book.Add<UnwireCommand>();
}

}  // namespace game
