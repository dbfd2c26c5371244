/*
 * Makes a blueprint from the open factory, tests one before it is set down, and adds up the power
 * it costs. Take reads the tiles and building records and turns positions into offsets from the
 * rectangle's lowest corner; Check then holds a blueprint to matching rules from its offsets
 * alone, without reading a tile. All of them get footprints from FootprintAt and wire lengths from
 * WireReach, so a copy, its check and its cost agree on both. A locked recipe passes through Take
 * and Check, leaving the refusal to the paste.
 */
#include "game/editing/BlueprintContent.h"

#include <algorithm>
#include <string_view>

#include "game/content/BuildingInfo.h"
#include "game/content/BuildingSO.h"
#include "game/editing/BlueprintText.h"
#include "game/editing/EditCommands.h"
#include "game/editing/SettingCommands.h"
#include "game/editing/WiringScan.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"

namespace game {

namespace BlueprintContent {

namespace {

bool Contains(const std::vector<TileKey>& keys, TileKey k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

TileKey Minus(TileKey a, TileKey b) { return {a.first - b.first, a.second - b.second}; }

// Texts compared by their letters: the same literal may live apart in
// two files.
bool IsLockedRecipe(const char* refusal) {
  return refusal != nullptr && std::string_view(refusal) == SettingRefusal::kRecipeLocked;
}

// A splitter is turned away even when its kind is Conveyor, and a null building counts as no belt.
bool IsPlainBelt(const BuildingSO* def) {
  return def != nullptr && def->GetBuildingType() == BuildingKind::Conveyor && !def->IsSplitter();
}

// The setting a building keeps in a copy: what it makes, when it can make
// it at all (a locked recipe is kept for the lock to be asked at the paste).
int KeptSetting(const BuildingSO& def, int saveId) {
  if (saveId < 0) return -1;
  const char* refusal = SettingRefusalFor(def, saveId);
  // The condition is the whole `||`: no refusal or a locked recipe keeps the id. Another refusal
  // drops the setting, but the building is still copied.
  return refusal == nullptr || IsLockedRecipe(refusal) ? saveId : -1;
}

}  // namespace

// `first` may be a grid position or an offset, and the keys come back in the same terms. They may
// lie outside the grid or rectangle, which callers test themselves. Their order is the one a
// piece's rotations follow.
std::vector<TileKey> FootprintAt(const BuildingSO& building, TileKey first) {
  std::vector<TileKey> keys;
  for (int i = 0; i < building.GetTileSize(); ++i) {
    const TileKey offset = GridTools::FootprintOffset(i);
    keys.push_back({first.first + offset.first, first.second + offset.second});
  }
  return keys;
}

// Both positions must be in the same terms, grid or offset. 0 means no wire can reach: for a
// one-tile building at (5, 5), a belt at (5, 8) gives 3, while (5, 9) is too far and (6, 6) is not
// in a straight line.
int WireReach(const BuildingSO& building, TileKey first, TileKey belt) {
  // The wiring screen's scan, reduced to one belt: from each footprint tile
  // and each direction that leaves the footprint, one to three tiles out;
  // the last hit gives the length, as the screen's label does.
  const std::vector<TileKey> footprint = FootprintAt(building, first);
  // Up, right, down, left.
  static constexpr int kDx[] = {0, 1, 0, -1}, kDy[] = {1, 0, -1, 0};
  int reach = 0;
  for (TileKey from : footprint) {
    for (int dir = 0; dir < 4; ++dir) {
      // A direction whose first step stays in the footprint is skipped, so no wire is measured
      // through the building itself.
      if (Contains(footprint, {from.first + kDx[dir], from.second + kDy[dir]})) continue;
      for (int d = 1; d <= 3; ++d) {
        if (TileKey{from.first + kDx[dir] * d, from.second + kDy[dir] * d} == belt) reach = d;
      }
    }
  }
  return reach;
}

Result<Blueprint> Take(TileKey a, TileKey b) {
  using R = Result<Blueprint>;
  if (OpenFactory() == nullptr) return R::Fail(EditRefusal::kNotStarted);
  // With both corners on the grid the whole rectangle is, which lets the loops below use GetTile
  // without a null test.
  if (!IsOnGrid(a) || !IsOnGrid(b)) return R::Fail(EditRefusal::kOffGrid);
  // Corners (7, 2) and (4, 5) become lo (4, 2) and hi (7, 5), a rectangle 4 wide and 4 high, as
  // both corners count.
  const TileKey lo{std::min(a.first, b.first), std::min(a.second, b.second)};
  const TileKey hi{std::max(a.first, b.first), std::max(a.second, b.second)};
  Blueprint blueprint;
  blueprint.width = hi.first - lo.first + 1;
  blueprint.height = hi.second - lo.second + 1;
  auto inside = [&](TileKey k) { return k.first >= lo.first && k.first <= hi.first && k.second >= lo.second && k.second <= hi.second; };
  // Column by column, each from the bottom up, which gives the pieces the grid order a Blueprint
  // promises.
  for (int x = lo.first; x <= hi.first; ++x) {
    for (int y = lo.second; y <= hi.second; ++y) {
      const Tile* tile = GridData::GetTile({x, y});
      // A larger building is taken once, at its first tile; its other tiles are passed over.
      if (!tile->GetBuildingID().IsFirstTile()) continue;
      const BuildingSO* def = BuildingInfo::GetBuildingInfo(tile->GetBuildingID().id);
      const ChainTracker* node = BuildingFunction::GetChainElement({x, y});
      const BuildingFunctionSaveData* record = node ? node->GetData() : nullptr;
      if (def == nullptr || record == nullptr) continue;
      const std::vector<TileKey> tiles = FootprintAt(*def, {x, y});
      if (!std::all_of(tiles.begin(), tiles.end(), inside)) continue;
      Blueprint::Piece piece;
      piece.building = def->GetId();
      piece.offset = Minus({x, y}, lo);
      // A building that cannot turn is written as 0, since Check refuses other facings for it.
      for (TileKey k : tiles) piece.rotations.push_back(def->IsRotatable() ? GridData::GetTile(k)->GetRotation() : 0);
      piece.setting = KeptSetting(*def, record->GetSaveId());
      // Only the wires a player could make again, to belts also copied.
      auto copied = [&](TileKey belt) {
        return inside(belt) && TakesAWire(belt) && WireReach(*def, {x, y}, belt) > 0;
      };
      const WiringLimits limits = LimitsOf(*def);
      for (TileKey in : record->GetInputTiles()) {
        // The limit counts wires kept, not wires read: with room for two and the first of three
        // belts outside, the second and third are both copied.
        if (static_cast<int>(piece.inputs.size()) < limits.maxInputs && copied(in)) piece.inputs.push_back(Minus(in, lo));
      }
      if (limits.maxOutputs > 0 && record->GetOutputTile() != kNoTile && copied(record->GetOutputTile())) {
        piece.output = Minus(record->GetOutputTile(), lo);
      }
      blueprint.pieces.push_back(std::move(piece));
    }
  }
  if (blueprint.pieces.empty()) return R::Fail(kNothingToCopy);
  return blueprint;
}

const char* Check(const Blueprint& blueprint) {
  const char* damaged = BlueprintRefusal::kDamaged;
  const int w = blueprint.width, h = blueprint.height;
  // The size is bounded before `cover` is made from it, so that holds at most 64 x 64 entries.
  if (w < 1 || w > gridWidth || h < 1 || h > gridHeight || blueprint.pieces.empty()) return damaged;
  auto inside = [w, h](TileKey k) { return k.first >= 0 && k.first < w && k.second >= 0 && k.second < h; };
  // Which piece covers each tile of the rectangle, -1 for none.
  std::vector<int> cover(static_cast<std::size_t>(w * h), -1);
  // Column by column by the blueprint's own height: in a rectangle 5 high, (2, 3) is entry 13.
  // There is no range test, so ask `inside` first.
  auto at = [&](TileKey k) -> int& { return cover[static_cast<std::size_t>(k.first * h + k.second)]; };
  std::vector<const BuildingSO*> defs;
  for (std::size_t i = 0; i < blueprint.pieces.size(); ++i) {
    const Blueprint::Piece& p = blueprint.pieces[i];
    const BuildingSO* def = BuildingInfo::GetBuildingInfo(p.building);
    if (def == nullptr || static_cast<int>(p.rotations.size()) != def->GetTileSize()) return damaged;
    if (!def->IsRotatable() && std::any_of(p.rotations.begin(), p.rotations.end(), [](int r) { return r != 0; })) {
      return damaged;
    }
    if (std::any_of(p.rotations.begin(), p.rotations.end(), [](int r) { return r < 0 || r > 3; })) return damaged;
    for (TileKey k : FootprintAt(*def, p.offset)) {
      // The order matters, as `at` may not be called for a tile outside. The second half refuses
      // pieces that overlap.
      if (!inside(k) || at(k) != -1) return damaged;
      at(k) = static_cast<int>(i);
    }
    if (p.setting != -1) {
      const char* refusal = SettingRefusalFor(*def, p.setting);
      if (refusal != nullptr && !IsLockedRecipe(refusal)) return damaged;
    }
    // Reached once for each piece that passes, so defs[i] belongs to pieces[i]; the wire checks
    // below rely on that.
    defs.push_back(def);
  }
  // A wire ends on a plain belt of the blueprint, its own first tile.
  auto beltAt = [&](TileKey k) {
    if (!inside(k) || at(k) == -1) return false;
    const Blueprint::Piece& target = blueprint.pieces[static_cast<std::size_t>(at(k))];
    return target.offset == k && IsPlainBelt(defs[static_cast<std::size_t>(at(k))]);
  };
  // A second pass, because a wire may end on a belt that comes later in the list, and `cover` must
  // be complete to find it.
  for (std::size_t i = 0; i < blueprint.pieces.size(); ++i) {
    const Blueprint::Piece& p = blueprint.pieces[i];
    const BuildingSO& def = *defs[i];
    const WiringLimits limits = LimitsOf(def);
    if (static_cast<int>(p.inputs.size()) > limits.maxInputs) return damaged;
    if (p.output != kNoTile && limits.maxOutputs <= 0) return damaged;
    for (std::size_t k = 0; k < p.inputs.size(); ++k) {
      const TileKey in = p.inputs[k];
      // One belt cannot both feed a building and take its products.
      if (!beltAt(in) || WireReach(def, p.offset, in) == 0 || in == p.output) return damaged;
      // Searches just the inputs before this one; finding none returns the end of that range, so a
      // belt listed twice is refused at its second place.
      if (std::find(p.inputs.begin(), p.inputs.begin() + static_cast<long>(k), in) != p.inputs.begin() + static_cast<long>(k)) {
        return damaged;
      }
    }
    if (p.output != kNoTile && (!beltAt(p.output) || WireReach(def, p.offset, p.output) == 0)) return damaged;
  }
  return nullptr;
}

double PowerCost(const Blueprint& blueprint) {
  double power = 0;
  for (const Blueprint::Piece& p : blueprint.pieces) {
    const BuildingSO* def = BuildingInfo::GetBuildingInfo(p.building);
    // Belts add nothing to the sum, and an unknown building is passed over, so this can be asked
    // of an unchecked blueprint.
    if (def == nullptr || def->GetBuildingType() == BuildingKind::Conveyor) continue;
    power += def->GetPower();
    // Each wire is charged by its length, measured between offsets, so the cost is the same
    // wherever the blueprint is set down.
    for (TileKey in : p.inputs) power += BuildingFunctionSaveData::LinkCost(WireReach(*def, p.offset, in));
    if (p.output != kNoTile) power += BuildingFunctionSaveData::LinkCost(WireReach(*def, p.offset, p.output));
  }
  return power;
}

}  // namespace BlueprintContent

}  // namespace game
