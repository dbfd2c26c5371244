/*
 * Carries out the edits of the open factory: placing, removing, moving and turning buildings,
 * changing their settings, and undoing or redoing those steps. Each command is read from fields,
 * then checked against the grid without changing it, then applied; applying works out the same
 * plan again and takes its success for granted, so a check must have passed on the same grid. An
 * edit takes a snapshot of the tiles it touches, changes the grid, takes a second snapshot of the
 * same tiles and hands both to the history. Undo and redo first put the buildings back in place
 * and then restore the matching snapshot. Every path that changes the grid ends by storing the
 * layout.
 */
#include "game/editing/EditCommands.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/editing/EditHistory.h"
#include "game/editing/GridEdits.h"
#include "game/editing/WiringScan.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

// The grid is asked for first, so callers get null both when there is no grid yet and when the
// factory manager has no open factory.
FactoryData* OpenFactory() { return GridData::Exists() ? FactoryManager::GetOpenFactoryData() : nullptr; }

// Reads x before y and stops at the first bad field, so the error names only that one. Whether the
// tile is on the grid is left to the command's check.
Result<TileKey> TileFields(const CommandFields& fields, const char* x, const char* y) {
  Result<int> a = IntField(fields, x);
  if (!a) return Result<TileKey>::Fail(a.error());
  Result<int> b = IntField(fields, y);
  if (!b) return Result<TileKey>::Fail(b.error());
  return TileKey{*a, *b};
}

// Four cases share the "nothing there" refusal: an empty tile, an id without a definition, a first
// tile without a chain element, and an element without a record. On success `building` and
// `record` are therefore never null.
Result<PlacedBuilding> FindPlacedBuilding(TileKey at) {
  using namespace EditRefusal;
  if (OpenFactory() == nullptr) return Result<PlacedBuilding>::Fail(kNotStarted);
  const Tile* tile = GridData::GetTile(at);
  if (tile == nullptr) return Result<PlacedBuilding>::Fail(kOffGrid);
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(tile->GetBuildingID().id);
  if (tile->GetBuildingID().IsEmpty() || def == nullptr) return Result<PlacedBuilding>::Fail(kNothingThere);
  // Chain elements are looked up by first tile, so a tap on any tile of a larger building leads to
  // the same record.
  const TileKey first = GridEdits::FirstTileOf(*tile);
  ChainTracker* node = BuildingFunction::GetChainElement(first);
  BuildingFunctionSaveData* record = node ? node->GetData() : nullptr;
  if (record == nullptr) return Result<PlacedBuilding>::Fail(kNothingThere);
  return PlacedBuilding{first, def, record};
}

namespace {

using namespace EditRefusal;

bool IsRotation(int r) { return r >= 0 && r <= 3; }

// Null for a tile off the grid as well as for an id without a definition, so callers that
// dereference the result must have ruled out both.
const BuildingSO* BuildingOn(TileKey pos) {
  const Tile* tile = GridData::GetTile(pos);
  return tile ? BuildingInfo::GetBuildingInfo(tile->GetBuildingID().id) : nullptr;
}

// The keys come in the order of the footprint offsets. Recorded tile rotations are matched to them
// by position, so that order must stay the same between an edit and its undo.
std::vector<TileKey> Footprint(int size, TileKey anchor) {
  std::vector<TileKey> keys;
  for (int i = 0; i < size; ++i) {
    TileKey offset = GridTools::FootprintOffset(i);
    keys.push_back({anchor.first + offset.first, anchor.second + offset.second});
  }
  return keys;
}

// Whether every footprint tile is on the grid and empty, or covered by the
// building whose first tile is `own`.
bool FreeBut(const std::vector<TileKey>& keys, TileKey own) {
  // With kNoTile as `own` no building is excepted and every tile must be empty.
  return std::all_of(keys.begin(), keys.end(), [own](TileKey k) {
    const Tile* tile = GridData::GetTile(k);
    return tile != nullptr && (tile->GetBuildingID().IsEmpty() || GridEdits::FirstTileOf(*tile) == own);
  });
}

// Whether `pos` is the first tile of building `id`.
bool FirstTileHolds(TileKey pos, int id) {
  // Matching the id alone would not do: another building of the same kind could cover `pos` with a
  // later tile.
  const Tile* tile = GridData::GetTile(pos);
  return tile != nullptr && tile->GetBuildingID().id == id && tile->GetBuildingID().IsFirstTile();
}

// Looks up each tile without a null check, so the keys must be the footprint of a building that
// stands on the grid.
std::vector<int> RotationsOf(const std::vector<TileKey>& keys) {
  std::vector<int> rotations;
  for (TileKey k : keys) rotations.push_back(GridData::GetTile(k)->GetRotation());
  return rotations;
}

// A larger building's tiles turn one by one; put each back as it was.
void TurnTiles(const std::vector<TileKey>& keys, const std::vector<int>& rotations) {
  // A one-tile building is left to the Place or Move that set it down. For larger ones the loop
  // ends at the shorter list, so an edit without recorded rotations turns nothing.
  if (keys.size() < 2) return;
  for (std::size_t i = 0; i < keys.size() && i < rotations.size(); ++i) {
    Tile* tile = GridData::GetTile(keys[i]);
    if (tile->GetRotation() != rotations[i]) tile->SetRotation(rotations[i]);
  }
}

std::vector<TileKey> Joined(std::vector<TileKey> a, const std::vector<TileKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every edit ends with the layout stored and the game saved.
void StoreAndSave(FactoryData& factory) { factory.buildingData.SaveAllTiles(); }

// The anchor is the first tile the building will really get, which for a larger building may
// differ from the tile asked for.
struct PlacePlan {
  const BuildingSO* building;
  TileKey anchor;
};

// The order of the tests matters: the tile is known to be on the grid before it is dereferenced
// for the placement search, and the definition is known before its size is read.
Result<PlacePlan> PlanPlace(const PlaceCommand& c) {
  if (OpenFactory() == nullptr) return Result<PlacePlan>::Fail(kNotStarted);
  if (!IsOnGrid(c.at)) return Result<PlacePlan>::Fail(kOffGrid);
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(c.building);
  if (def == nullptr) return Result<PlacePlan>::Fail(kUnknownBuilding);
  if (!TechTreeEffects::IsBuildingUnlocked(c.building)) return Result<PlacePlan>::Fail(kLocked);
  if (!IsRotation(c.rotation)) return Result<PlacePlan>::Fail(kBadRotation);
  const int size = def->GetTileSize();
  TileKey anchor = c.at;
  if (size == 1) {
    if (!GridTools::GetCollisions(1, c.at).empty()) return Result<PlacePlan>::Fail(kNoRoom);
  } else {
    anchor = GridTools::FindPlacementCenter(*GridData::GetTile(c.at), *def, false);
    if (anchor == kNoTile) return Result<PlacePlan>::Fail(kNoRoom);
  }
  return PlacePlan{def, anchor};
}

// The first tile of the building on an occupied tile of the grid.
Result<TileKey> PlanPickUp(TileKey at) {
  if (OpenFactory() == nullptr) return Result<TileKey>::Fail(kNotStarted);
  const Tile* tile = GridData::GetTile(at);
  if (tile == nullptr) return Result<TileKey>::Fail(kOffGrid);
  if (tile->GetBuildingID().IsEmpty() || BuildingOn(at) == nullptr) return Result<TileKey>::Fail(kNothingThere);
  return GridEdits::FirstTileOf(*tile);
}

struct MovePlan {
  TileKey from, to;
};

// The tile picked up is first resolved to the building's first tile, and the target is compared
// with that. A building whose first tile is (4, 4), picked up by another of its tiles and sent to
// (4, 4), is refused as already there.
Result<MovePlan> PlanMove(const MoveCommand& c) {
  Result<TileKey> from = PlanPickUp(c.at);
  if (!from) return Result<MovePlan>::Fail(from.error());
  if (!IsOnGrid(c.to)) return Result<MovePlan>::Fail(kOffGrid);
  if (c.to == *from) return Result<MovePlan>::Fail(kAlreadyThere);
  const BuildingSO& def = *BuildingOn(*from);
  if (def.GetTileSize() == 1) {
    if (!GridData::GetTile(c.to)->GetBuildingID().IsEmpty()) return Result<MovePlan>::Fail(kNoRoom);
    return MovePlan{*from, c.to};
  }
  TileKey anchor = GridEdits::FindMoveAnchor(*from, c.to);
  if (anchor == kNoTile) return Result<MovePlan>::Fail(kNoRoom);
  // The search may settle on the spot where the building already stands. Refusing that keeps a
  // move that changes nothing out of the history.
  if (anchor == *from) return Result<MovePlan>::Fail(kAlreadyThere);
  return MovePlan{*from, anchor};
}

CommandResult Refusal(const std::string& reason) { return CommandResult::Refused(reason); }

// Whether the grid still stands as the edit left it (undo) or found it
// (redo): only then can it be reversed or repeated.
// A paste stands while each of its buildings does, and can be made again
// while each footprint is free.
bool PastedStand(const Edit& e) {
  return std::all_of(e.pieces.begin(), e.pieces.end(), [](const Edit::Piece& p) { return FirstTileHolds(p.first, p.building); });
}
bool PasteFits(const Edit& e) {
  return std::all_of(e.pieces.begin(), e.pieces.end(), [](const Edit::Piece& p) {
    const BuildingSO* def = BuildingInfo::GetBuildingInfo(p.building);
    return def != nullptr && FreeBut(Footprint(def->GetTileSize(), p.first), kNoTile);
  });
}

// Pastes are answered before the lookup because their buildings are listed in `pieces`, not in
// `buildingId`. For the other kinds a missing definition means no undo, which lets Undo
// dereference it unchecked.
bool CanUndo(const Edit& e) {
  if (e.kind == Edit::Kind::Paste) return PastedStand(e);
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(e.buildingId);
  if (def == nullptr) return false;
  const int size = def->GetTileSize();
  switch (e.kind) {
    case Edit::Kind::Place: return FirstTileHolds(e.to, e.buildingId);
    case Edit::Kind::Remove: return FreeBut(Footprint(size, e.from), kNoTile);
    // Old and new footprints may overlap: a larger building moved from (4, 4) to (5, 4) can still
    // cover some of its old tiles. Those count as free because the building itself, now at `e.to`,
    // holds them.
    case Edit::Kind::Move: return FirstTileHolds(e.to, e.buildingId) && FreeBut(Footprint(size, e.from), e.to);
    // A turned tile need not be its building's first one, so the definition on the tile is
    // compared rather than the first tile tested.
    case Edit::Kind::Rotate: return BuildingOn(e.from) == def;
    case Edit::Kind::Settings: return FirstTileHolds(e.from, e.buildingId);
    case Edit::Kind::Paste: break;
  }
  return false;
}

// The mirror of CanUndo: what undo needs at `to` is needed here at `from`, and the other way
// round.
bool CanRedo(const Edit& e) {
  if (e.kind == Edit::Kind::Paste) return PasteFits(e);
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(e.buildingId);
  if (def == nullptr) return false;
  const int size = def->GetTileSize();
  switch (e.kind) {
    case Edit::Kind::Place: return FreeBut(Footprint(size, e.to), kNoTile);
    case Edit::Kind::Remove: return FirstTileHolds(e.from, e.buildingId);
    case Edit::Kind::Move: return FirstTileHolds(e.from, e.buildingId) && FreeBut(Footprint(size, e.to), e.from);
    case Edit::Kind::Rotate: return BuildingOn(e.from) == def;
    case Edit::Kind::Settings: return FirstTileHolds(e.from, e.buildingId);
    case Edit::Kind::Paste: break;
  }
  return false;
}

// Whether a step of the history can be taken back (made again): there is
// one, and the grid stands as each of its edits needs. The edits of one
// step stand apart (other buildings, other tiles), so each is checked
// against the grid as it stands.
CommandResult CheckStep(const EditStep* step, const char* nothing, bool (*can)(const Edit&)) {
  if (step == nullptr) return Refusal(nothing);
  // One edit that no longer fits refuses the whole step, so a step of several edits is never taken
  // back by half. Redo shares this refusal text.
  if (!std::all_of(step->begin(), step->end(), can)) return Refusal(kCannotUndo);
  return CommandResult::Done();
}

// Takes every wire off the building whose first tile is `first`: a
// snapshot puts back the wires it had, not taking off the ones it has.
void StripWires(TileKey first) {
  ChainTracker* node = BuildingFunction::GetChainElement(first);
  BuildingFunctionSaveData* record = node ? node->GetData() : nullptr;
  if (record == nullptr) return;
  record->ClearInputTiles();
  if (record->GetOutputTile() != kNoTile) record->RemoveOutputTile();
}

// Relies on CanUndo having passed, as tiles and definitions are dereferenced unchecked. The
// snapshot comes last because the settings and wires it puts back need their buildings standing
// again.
void Undo(Session& session, const Edit& e) {
  if (e.kind == Edit::Kind::Paste) {
    // The pieces go in the reverse of the order they were set down.
    for (auto p = e.pieces.rbegin(); p != e.pieces.rend(); ++p) GridEdits::Remove(*GridData::GetTile(p->first));
    e.before.Restore(session);
    return;
  }
  const BuildingSO& def = *BuildingInfo::GetBuildingInfo(e.buildingId);
  const int size = def.GetTileSize();
  switch (e.kind) {
    case Edit::Kind::Place: GridEdits::Remove(*GridData::GetTile(e.to)); break;
    case Edit::Kind::Remove:
      // The first recorded rotation is used for the placing, and TurnTiles then corrects the tiles
      // of a larger building. With {2} recorded, a one-tile building is placed at 2 and TurnTiles
      // returns at once.
      GridEdits::Place(def, e.from, e.tileRotations.empty() ? 0 : e.tileRotations[0]);
      TurnTiles(Footprint(size, e.from), e.tileRotations);
      break;
    case Edit::Kind::Move:
      GridEdits::Move(e.to, e.from);
      TurnTiles(Footprint(size, e.from), e.tileRotations);
      break;
    case Edit::Kind::Rotate: GridData::GetTile(e.from)->LoadRotation(e.rotationBefore); break;
    case Edit::Kind::Settings: StripWires(e.from); break;  // the snapshot puts back the rest
    case Edit::Kind::Paste: break;
  }
  e.before.Restore(session);
}

// Relies on CanRedo in the same way, and ends with the `after` snapshot. The grid operations are
// called directly and nothing is recorded, so redoing adds no new edit to the history.
void Redo(Session& session, const Edit& e) {
  if (e.kind == Edit::Kind::Paste) {
    // Set down as the paste did; the snapshot puts back settings and wires.
    for (const Edit::Piece& p : e.pieces) {
      GridEdits::PlaceTurned(*BuildingInfo::GetBuildingInfo(p.building), p.first, p.rotations);
    }
    e.after.Restore(session);
    return;
  }
  const BuildingSO& def = *BuildingInfo::GetBuildingInfo(e.buildingId);
  switch (e.kind) {
    case Edit::Kind::Place: GridEdits::Place(def, e.to, e.rotationAfter); break;
    case Edit::Kind::Remove: GridEdits::Remove(*GridData::GetTile(e.from)); break;
    case Edit::Kind::Move: GridEdits::Move(e.from, e.to); break;
    case Edit::Kind::Rotate: GridData::GetTile(e.from)->LoadRotation(e.rotationAfter); break;
    case Edit::Kind::Settings: StripWires(e.from); break;
    case Edit::Kind::Paste: break;
  }
  e.after.Restore(session);
}

}  // namespace

// The keys are gathered once, before `change` runs, so both snapshots cover the same tiles even
// when the change alters the wires. Needs an open factory.
void RecordSettingsEdit(Session& session, const PlacedBuilding& building, const std::function<void()>& change) {
  // The building's tiles and every belt it reaches: what a wire made or
  // taken off touches is in both snapshots.
  std::vector<TileKey> keys = Footprint(building.building->GetTileSize(), building.first);
  for (const ReachableConveyor& r : ReachableConveyors(building.first)) keys.push_back(r.tile);
  // Tiles already wired are added on top of the reachable belts, so a wire the change takes off is
  // covered too. A tile may end up in the list twice.
  for (TileKey k : building.record->GetInputTiles()) keys.push_back(k);
  if (building.record->GetOutputTile() != kNoTile) keys.push_back(building.record->GetOutputTile());
  // The values follow the order of Edit's fields: kind, id, from, to, rotation before and after,
  // tile rotations, before, after, pieces. A field added in the middle of Edit would shift them
  // here and in the other edits below.
  Edit edit{Edit::Kind::Settings, building.building->id, building.first, building.first, 0, 0, {},
            EditSnapshot::Take(keys), {}, {}};
  change();
  edit.after = EditSnapshot::Take(keys);
  FactoryData& factory = *OpenFactory();
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  StoreAndSave(factory);
}

// The rotation falls back to 0 when it is not given. Its range is not tested here but in
// PlanPlace.
Result<PlaceCommand> PlaceCommand::FromFields(const CommandFields& fields) {
  Result<int> building = IntField(fields, "building");
  if (!building) return Result<PlaceCommand>::Fail(building.error());
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<PlaceCommand>::Fail(at.error());
  Result<int> rotation = IntField(fields, "rotation", 0);
  if (!rotation) return Result<PlaceCommand>::Fail(rotation.error());
  return PlaceCommand{*building, *at, *rotation};
}

Result<RemoveCommand> RemoveCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<RemoveCommand>::Fail(at.error());
  return RemoveCommand{*at};
}

Result<MoveCommand> MoveCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<MoveCommand>::Fail(at.error());
  Result<TileKey> to = TileFields(fields, "toX", "toY");
  if (!to) return Result<MoveCommand>::Fail(to.error());
  return MoveCommand{*at, *to};
}

// Unlike in placing, the rotation has no fallback here.
Result<RotateCommand> RotateCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<RotateCommand>::Fail(at.error());
  Result<int> rotation = IntField(fields, "rotation");
  if (!rotation) return Result<RotateCommand>::Fail(rotation.error());
  return RotateCommand{*at, *rotation};
}

// The plan is only a test here and is dropped; ApplyCommand makes its own.
CommandResult CheckCommand(Session&, const PlaceCommand& c) { return CommandResult::Of(PlanPlace(c)); }

void ApplyCommand(Session& session, const PlaceCommand& c) {
  PlacePlan plan = *PlanPlace(c);
  FactoryData& factory = *OpenFactory();
  // Larger buildings, and buildings that do not turn, face up.
  const int rotation = plan.building->GetTileSize() == 1 && plan.building->IsRotatable() ? c.rotation : 0;
  const std::vector<TileKey> keys = Footprint(plan.building->GetTileSize(), plan.anchor);
  // The edit keeps the rotation really used, not the one asked for: a larger building placed with
  // rotation 3 is recorded with 0, so redo repeats what was done. The footprint lies around the
  // planned anchor, not around `c.at`.
  Edit edit{Edit::Kind::Place, c.building, kNoTile, plan.anchor, 0, rotation, {}, EditSnapshot::Take(keys), {}, {}};
  GridEdits::Place(*plan.building, plan.anchor, rotation);
  edit.after = EditSnapshot::Take(keys);
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  StoreAndSave(factory);
}

CommandResult CheckCommand(Session&, const RemoveCommand& c) { return CommandResult::Of(PlanPickUp(c.at)); }

void ApplyCommand(Session& session, const RemoveCommand& c) {
  const TileKey first = *PlanPickUp(c.at);
  FactoryData& factory = *OpenFactory();
  const BuildingSO& def = *BuildingOn(first);
  const std::vector<TileKey> keys = Footprint(def.GetTileSize(), first);
  // Id, tile rotations and snapshot must all be read before the removal, since afterwards the
  // tiles no longer hold them.
  Edit edit{Edit::Kind::Remove, def.GetId(), first, kNoTile, 0, 0, RotationsOf(keys), EditSnapshot::Take(keys), {}, {}};
  GridEdits::Remove(*GridData::GetTile(first));
  edit.after = EditSnapshot::Take(keys);
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  StoreAndSave(factory);
}

CommandResult CheckCommand(Session&, const MoveCommand& c) { return CommandResult::Of(PlanMove(c)); }

void ApplyCommand(Session& session, const MoveCommand& c) {
  const MovePlan plan = *PlanMove(c);
  FactoryData& factory = *OpenFactory();
  const BuildingSO& def = *BuildingOn(plan.from);
  const int size = def.GetTileSize();
  // Both places go into each snapshot, so undo and redo can restore the one left as well as the
  // one taken. Overlapping footprints list a tile twice.
  const std::vector<TileKey> keys = Joined(Footprint(size, plan.from), Footprint(size, plan.to));
  Edit edit{Edit::Kind::Move, def.GetId(), plan.from, plan.to, 0, 0, RotationsOf(Footprint(size, plan.from)),
            EditSnapshot::Take(keys), {}, {}};
  GridEdits::Move(plan.from, plan.to);
  edit.after = EditSnapshot::Take(keys);
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  StoreAndSave(factory);
}

// The pick-up test comes first because it proves there is a definition to ask whether the building
// turns. Turning to the rotation the tile already has is not refused.
CommandResult CheckCommand(Session&, const RotateCommand& c) {
  Result<TileKey> first = PlanPickUp(c.at);
  if (!first) return Refusal(first.error());
  if (!BuildingOn(c.at)->IsRotatable()) return Refusal(kDoesNotTurn);
  if (!IsRotation(c.rotation)) return Refusal(kBadRotation);
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const RotateCommand& c) {
  FactoryData& factory = *OpenFactory();
  Tile& tile = *GridData::GetTile(c.at);
  const std::vector<TileKey> keys{c.at};
  // Only the tile at `c.at` turns, even in a larger building, so from and to both name that tile
  // and not the first one. The old rotation is read before SetRotation replaces it.
  Edit edit{Edit::Kind::Rotate, tile.GetBuildingID().id, c.at, c.at, tile.GetRotation(), c.rotation, {},
            EditSnapshot::Take(keys), {}, {}};
  tile.SetRotation(c.rotation);
  edit.after = EditSnapshot::Take(keys);
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  StoreAndSave(factory);
}

CommandResult CheckCommand(Session& session, const UndoCommand&) {
  FactoryData* factory = OpenFactory();
  if (factory == nullptr) return Refusal(kNotStarted);
  return CheckStep(EditHistory::Of(session).NextUndo(factory->id), kNothingToUndo, CanUndo);
}

void ApplyCommand(Session& session, const UndoCommand&) {
  FactoryData& factory = *OpenFactory();
  EditHistory& history = EditHistory::Of(session);
  const EditStep& step = *history.NextUndo(factory.id);
  // The last edit made is undone first. `step` refers into the history's own list, so it must not
  // be used once Undone has moved the step to the redo list.
  for (auto edit = step.rbegin(); edit != step.rend(); ++edit) Undo(session, *edit);
  history.Undone(factory.id);
  StoreAndSave(factory);
}

CommandResult CheckCommand(Session& session, const RedoCommand&) {
  FactoryData* factory = OpenFactory();
  if (factory == nullptr) return Refusal(kNotStarted);
  return CheckStep(EditHistory::Of(session).NextRedo(factory->id), kNothingToRedo, CanRedo);
}

void ApplyCommand(Session& session, const RedoCommand&) {
  FactoryData& factory = *OpenFactory();
  EditHistory& history = EditHistory::Of(session);
  // Redo goes forward, in the order the edits were made, and only then moves the step back to the
  // undo list.
  for (const Edit& edit : *history.NextRedo(factory.id)) Redo(session, edit);
  history.Redone(factory.id);
  StoreAndSave(factory);
}

// Each type brings its own name, its FromFields and its pair of CheckCommand and ApplyCommand.
void AddEditCommands(CommandBook& book) {
  book.Add<PlaceCommand>();
  book.Add<RemoveCommand>();
  book.Add<MoveCommand>();
  book.Add<RotateCommand>();
  book.Add<UndoCommand>();
  book.Add<RedoCommand>();
}

}  // namespace game
