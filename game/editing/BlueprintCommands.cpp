/*
 * Reads a rectangle of the open factory out as a text and sets such a text down again as one edit.
 * Each command passes through FromFields, CheckCommand and ApplyCommand in that order: the text is
 * decoded in the first, and what depends on the open factory waits for the second. The apply steps
 * dereference the factory, the plan and the building infos without asking again, so they need a
 * done check just before them. A paste stands all buildings first, then gives them settings and
 * wires, between two snapshots of the same tiles.
 */
#include "game/editing/BlueprintCommands.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/BlueprintContent.h"
#include "game/editing/BlueprintText.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditHistory.h"
#include "game/editing/GridEdits.h"
#include "game/editing/SettingCommands.h"
#include "game/grid/GridData.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

using namespace EditRefusal;

TileKey Plus(TileKey a, TileKey b) { return {a.first + b.first, a.second + b.second}; }

// Every tile the pasted buildings would cover, and whether each lies on
// the grid, is free, and is the player's to build.
CommandResult CheckPaste(const PasteBlueprintCommand& c) {
  if (OpenFactory() == nullptr) return CommandResult::Refused(kNotStarted);
  // Far enough off that no offset can bring a building back, and no sum
  // can overflow.
  auto sane = [](int v) { return v > -gridWidth && v < gridWidth; };
  // Corners from -63 to 63 pass, so a negative one is no fault by itself: corner (-3, 0) with a
  // piece at offset (5, 0) lands on (2, 0).
  if (!sane(c.corner.first) || !sane(c.corner.second)) return CommandResult::Refused(kOffGrid);
  // Must come before the loops below, which dereference GetBuildingInfo for each piece; this check
  // has refused unknown buildings by then.
  if (const char* damaged = BlueprintContent::Check(c.blueprint)) return CommandResult::Refused(damaged);
  std::vector<std::vector<TileKey>> footprints;
  for (const Blueprint::Piece& p : c.blueprint.pieces) {
    footprints.push_back(BlueprintContent::FootprintAt(*BuildingInfo::GetBuildingInfo(p.building), Plus(c.corner, p.offset)));
    const std::vector<TileKey>& tiles = footprints.back();
    // Every footprint is proved on the grid before the last loop looks its tiles up.
    if (!std::all_of(tiles.begin(), tiles.end(), IsOnGrid)) return CommandResult::Refused(kOffGrid);
  }
  for (const Blueprint::Piece& p : c.blueprint.pieces) {
    if (!TechTreeEffects::IsBuildingUnlocked(p.building)) return CommandResult::Refused(kLocked);
    // The content check has already refused settings that fail for another reason, so what still
    // fails here is the lock.
    if (p.setting != -1 && SettingRefusalFor(*BuildingInfo::GetBuildingInfo(p.building), p.setting) != nullptr) {
      return CommandResult::Refused(kLocked);  // a recipe research has not opened
    }
  }
  for (const std::vector<TileKey>& tiles : footprints) {
    for (TileKey k : tiles) {
      // Sees just what stands in the factory. Two pieces covering the same tile are caught by the
      // content check, as neither is placed yet.
      if (!GridData::GetTile(k)->GetBuildingID().IsEmpty()) return CommandResult::Refused(kNoRoom);
    }
  }
  return CommandResult::Done();
}

// Neither pointer is tested, so `first` must be the first tile of a building that already stands.
BuildingFunctionSaveData& RecordAt(TileKey first) { return *BuildingFunction::GetChainElement(first)->GetData(); }

}  // namespace

Result<CopyBlueprintCommand> CopyBlueprintCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> a = TileFields(fields, "x1", "y1");
  if (!a) return Result<CopyBlueprintCommand>::Fail(a.error());
  Result<TileKey> b = TileFields(fields, "x2", "y2");
  if (!b) return Result<CopyBlueprintCommand>::Fail(b.error());
  return CopyBlueprintCommand{*a, *b};
}

Result<PasteBlueprintCommand> PasteBlueprintCommand::FromFields(const CommandFields& fields) {
  Result<std::string> text = TextField(fields, "text");
  if (!text) return Result<PasteBlueprintCommand>::Fail(text.error());
  // Read before the text is decoded, so a missing x or y is named even when the text is damaged
  // too.
  Result<TileKey> corner = TileFields(fields, "x", "y");
  if (!corner) return Result<PasteBlueprintCommand>::Fail(corner.error());
  Result<Blueprint> blueprint = BlueprintText::Decode(*text);
  if (!blueprint) return Result<PasteBlueprintCommand>::Fail(blueprint.error());
  return PasteBlueprintCommand{std::move(*blueprint), *corner};
}

CommandResult CheckCommand(Session&, const CopyBlueprintCommand& c) {
  // Makes the whole copy and keeps just its fault; the apply step makes it again.
  return CommandResult::Of(BlueprintContent::Take(c.corner, c.otherCorner));
}

CommandResult ApplyCommand(Session&, const CopyBlueprintCommand& c) {
  return CommandResult::Answer(BlueprintText::Encode(*BlueprintContent::Take(c.corner, c.otherCorner)));
}

CommandResult CheckCommand(Session&, const PasteBlueprintCommand& c) { return CheckPaste(c); }

void ApplyCommand(Session& session, const PasteBlueprintCommand& c) {
  FactoryData& factory = *OpenFactory();
  std::vector<TileKey> keys;
  for (const Blueprint::Piece& p : c.blueprint.pieces) {
    for (TileKey k : BlueprintContent::FootprintAt(*BuildingInfo::GetBuildingInfo(p.building), Plus(c.corner, p.offset))) {
      keys.push_back(k);
    }
  }
  // The snapshot has to be taken here, before the first PlaceTurned, while the tiles are still
  // empty.
  Edit edit{Edit::Kind::Paste, -1, kNoTile, c.corner, 0, 0, {}, EditSnapshot::Take(keys), {}, {}};
  // All buildings first, so that every wire finds its belt standing.
  for (const Blueprint::Piece& p : c.blueprint.pieces) {
    const TileKey first = Plus(c.corner, p.offset);
    GridEdits::PlaceTurned(*BuildingInfo::GetBuildingInfo(p.building), first, p.rotations);
    // The edit keeps grid positions, not offsets: corner (10, 4) and offset (2, 1) are recorded as
    // (12, 5).
    edit.pieces.push_back({p.building, first, p.rotations});
  }
  for (const Blueprint::Piece& p : c.blueprint.pieces) {
    const BuildingSO& def = *BuildingInfo::GetBuildingInfo(p.building);
    BuildingFunctionSaveData& record = RecordAt(Plus(c.corner, p.offset));
    if (p.setting != -1) ApplySetting(def, record, p.setting);
    // Each wire as the wiring screen makes it, its length measured there.
    for (TileKey in : p.inputs) record.AddInputTile(Plus(c.corner, in), BlueprintContent::WireReach(def, p.offset, in));
    if (p.output != kNoTile) {
      // WireReach gets both ends as offsets, while the record gets the grid position. The corner
      // would shift both ends alike, so the length is the same.
      record.SetOutputTile(Plus(c.corner, p.output), BlueprintContent::WireReach(def, p.offset, p.output));
    }
  }
  // Taken over the same tiles once settings and wires are in place, and before the edit is moved
  // into the history.
  edit.after = EditSnapshot::Take(keys);
  EditHistory::Of(session).Record(factory.id, std::move(edit));
  factory.buildingData.SaveAllTiles();
}

void AddBlueprintCommands(CommandBook& book) {
  book.Add<CopyBlueprintCommand>();
  book.Add<PasteBlueprintCommand>();
}

}  // namespace game
