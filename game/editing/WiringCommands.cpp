/*
 * Checks and carries out the commands that connect buildings to conveyors or disconnect them.
 * FromFields reads a command from named fields, CheckCommand runs a plan function and reports only
 * its refusal, and ApplyCommand runs the same plan again to get the record to change. The plans
 * change nothing; the changes happen inside the functions passed to RecordSettingsEdit.
 * ApplyCommand uses its plan without testing it, so CheckCommand must have accepted the command on
 * the same state.
 */
#include "game/editing/WiringCommands.h"

#include "game/editing/EditCommands.h"
#include "game/editing/WiringScan.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

using namespace WiringRefusal;

// The building to wire: its first tile, definition, limits and record.
struct Wired {
  // Copied by value, but its record member is a pointer, so edits made through a copy reach the
  // building's own record.
  PlacedBuilding placed;
  WiringLimits limits;
};

// Shared first step of every plan here: it fails with the lookup's own error when no building is
// found, and refuses conveyors.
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
  // From here on the first failed test gives the reason the player sees, so the order of the tests
  // matters.
  const BuildingFunctionSaveData& record = *wired->placed.record;
  if (input && wired->limits.maxInputs <= 0) return Plan::Fail(kNoInputs);
  if (!input && wired->limits.maxOutputs <= 0) return Plan::Fail(kNoOutput);
  // Tested before the reach, so that a tile off the grid gets its own reason and not the one for a
  // belt too far away.
  if (!IsOnGrid(conveyor)) return Plan::Fail(EditRefusal::kOffGrid);
  // The distance is measured from the building's first tile, whichever of its tiles was named. 0
  // stands for a conveyor that is not reachable.
  const int distance = WireDistance(ReachableConveyors(wired->placed.first), conveyor);
  if (distance == 0) return Plan::Fail(kOutOfReach);
  // One belt cannot be both input and output of the same building, so both are tested whichever
  // way the new wire runs. Coming before the limits, this also gives the more exact reason when
  // the inputs are full.
  if (record.IsInputTile(conveyor) || record.GetOutputTile() == conveyor) return Plan::Fail(kWiredAlready);
  // With a limit of 2 and two inputs wired, 2 >= 2 refuses a third.
  if (input && static_cast<int>(record.GetInputTiles().size()) >= wired->limits.maxInputs) return Plan::Fail(kInputsFull);
  // A record holds a single output tile, so the old output must be taken off before another is
  // wired.
  if (!input && record.GetOutputTile() != kNoTile) return Plan::Fail(kOutputTaken);
  return std::pair{*wired, distance};
}

}  // namespace

// The building's tile is read first, so if both pairs are bad the error is about x and y.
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

// The distance found by the plan is stored together with the tile, so it is worked out afresh here
// and not taken from the command.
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

// A building without any wires passes too; applying the command then removes nothing.
CommandResult CheckCommand(Session&, const UnwireCommand& c) { return CommandResult::Of(FindWired(c.at)); }

void ApplyCommand(Session& session, const UnwireCommand& c) {
  // The building is copied out because the Result it comes from is a temporary that ends with this
  // statement.
  const PlacedBuilding placed = FindWired(c.at)->placed;
  // All wires are removed inside one call, so the whole unwiring is handed over as a single
  // settings edit.
  RecordSettingsEdit(session, placed, [&] {
    BuildingFunctionSaveData& record = *placed.record;
    // Taken off one by one, as taps would: each wire's power goes with it.
    while (!record.GetInputTiles().empty()) record.RemoveInputTile(record.GetInputTiles().back());
    if (record.GetOutputTile() != kNoTile) record.RemoveOutputTile();
  });
}

Result<UnwireInputCommand> UnwireInputCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<UnwireInputCommand>::Fail(at.error());
  Result<TileKey> from = TileFields(fields, "fromX", "fromY");
  if (!from) return Result<UnwireInputCommand>::Fail(from.error());
  return UnwireInputCommand{*at, *from};
}

Result<UnwireOutputCommand> UnwireOutputCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<UnwireOutputCommand>::Fail(at.error());
  return UnwireOutputCommand{*at};
}

namespace {

Result<Wired> PlanUnwireInput(const UnwireInputCommand& c) {
  Result<Wired> wired = FindWired(c.at);
  // A failed lookup skips this test and is returned as it is, keeping its own error.
  if (wired && !wired->placed.record->IsInputTile(c.from)) return Result<Wired>::Fail(kNotAnInput);
  return wired;
}

// Refuses when there is no output, so ApplyCommand can call RemoveOutputTile without the test
// UnwireCommand needs.
Result<Wired> PlanUnwireOutput(const UnwireOutputCommand& c) {
  Result<Wired> wired = FindWired(c.at);
  if (wired && wired->placed.record->GetOutputTile() == kNoTile) return Result<Wired>::Fail(kNoOutputSet);
  return wired;
}

}  // namespace

CommandResult CheckCommand(Session&, const UnwireInputCommand& c) { return CommandResult::Of(PlanUnwireInput(c)); }

void ApplyCommand(Session& session, const UnwireInputCommand& c) {
  const PlacedBuilding placed = PlanUnwireInput(c)->placed;
  RecordSettingsEdit(session, placed, [&] { placed.record->RemoveInputTile(c.from); });
}

CommandResult CheckCommand(Session&, const UnwireOutputCommand& c) { return CommandResult::Of(PlanUnwireOutput(c)); }

void ApplyCommand(Session& session, const UnwireOutputCommand& c) {
  const PlacedBuilding placed = PlanUnwireOutput(c)->placed;
  RecordSettingsEdit(session, placed, [&] { placed.record->RemoveOutputTile(); });
}

// Registers each command by its type alone; a new wiring command needs its own line here as well
// as its CheckCommand and ApplyCommand.
void AddWiringCommands(CommandBook& book) {
  book.Add<UnwireInputCommand>();
  book.Add<UnwireOutputCommand>();
  book.Add<WireInputCommand>();
  book.Add<WireOutputCommand>();
  book.Add<UnwireCommand>();
}

}  // namespace game
